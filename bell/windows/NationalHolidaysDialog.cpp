/*
 * Proposes a school year's holidays and half days from the year and two first days in the form,
 * and adds them to the two stores on confirmation. A new year refills both dates and a changed
 * date redraws the preview; both ways end in refreshPreview(). The preview and accept() each call
 * proposal(), so what is added comes from the same fields as what is shown.
 */
#include "windows/NationalHolidaysDialog.h"

#include "core/calendar/HalfDayStore.h"
#include "core/schedule/HolidayStore.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace bell {

namespace {

// The date edit's lowest date stands for "not given".
const QDate NotGiven(2000, 1, 1);

QString shownDate(const QDate &date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace

// Both stores are kept by reference and must outlive the dialog. The preview reads them and
// accept() writes to them.
NationalHolidaysDialog::NationalHolidaysDialog(HolidayStore &holidays, HalfDayStore &halfDays,
                                               const QDate &today, QWidget *parent)
    : QDialog(parent)
    , m_holidays(holidays)
    , m_halfDays(halfDays)
    , m_year(new QSpinBox(this))
    , m_ramazan(new QDateEdit(this))
    , m_kurban(new QDateEdit(this))
    , m_source(new QLabel(this))
    , m_preview(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("NationalHolidaysDialog"));
    setWindowTitle(tr("Resmî Tatiller"));
    m_year->setObjectName(QStringLiteral("SpinOgretimYili"));
    m_year->setRange(2000, 2099);
    m_year->setValue(NationalHolidays::schoolYearOf(today));
    for (QDateEdit *edit : {m_ramazan, m_kurban}) {
        // A date edit shows its special text when it stands at its minimum, so an edit without a
        // date reads "girilmedi". The price is that 1 January 2000 cannot be entered as a real
        // date.
        edit->setMinimumDate(NotGiven);
        edit->setSpecialValueText(tr("girilmedi"));
        edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        edit->setCalendarPopup(true);
    }
    m_ramazan->setObjectName(QStringLiteral("DateRamazan"));
    m_kurban->setObjectName(QStringLiteral("DateKurban"));
    m_source->setObjectName(QStringLiteral("LabelKaynak"));
    m_source->setWordWrap(true);
    m_preview->setObjectName(QStringLiteral("ListeOnizleme"));
    m_preview->setRootIsDecorated(false);
    m_preview->setHeaderLabels({tr("Tarih"), tr("Ad"), tr("Tür"), tr("Durum")});
    m_preview->header()->setSectionResizeMode(QHeaderView::ResizeToContents);

    auto *form = new QFormLayout;
    form->addRow(tr("Öğretim yılının başladığı yıl:"), m_year);
    form->addRow(tr("Ramazan Bayramı'nın ilk günü:"), m_ramazan);
    form->addRow(tr("Kurban Bayramı'nın ilk günü:"), m_kurban);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("Ekle"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Vazgeç"));
    connect(buttons, &QDialogButtonBox::accepted, this, &NationalHolidaysDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &NationalHolidaysDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_source);
    layout->addWidget(m_preview, 1);
    layout->addWidget(buttons);
    resize(640, 480);

    // Connected after the year is set, and followed by one direct call that fills the dates, the
    // source line and the preview for the starting year.
    connect(m_year, &QSpinBox::valueChanged, this, &NationalHolidaysDialog::schoolYearChanged);
    for (QDateEdit *edit : {m_ramazan, m_kurban})
        connect(edit, &QDateEdit::dateChanged, this, &NationalHolidaysDialog::refreshPreview);
    schoolYearChanged();
}

QDate NationalHolidaysDialog::given(const QDateEdit *edit)
{
    return edit->date() == NotGiven ? QDate() : edit->date();
}

// Replaces both first days with the table's for the new year, or with "not given" where the table
// has none. Dates typed for the former year are lost.
void NationalHolidaysDialog::schoolYearChanged()
{
    const int year = m_year->value();
    const QList<QDate> ramazan = NationalHolidays::ramazanFirstDays(year);
    const QList<QDate> kurban = NationalHolidays::kurbanFirstDays(year);
    // Without the blockers each setDate() could redraw the preview, the first time with one
    // holiday of the new year and one of the old. They last until the function returns, so the
    // preview is refreshed by a direct call.
    const QSignalBlocker blockRamazan(m_ramazan);
    const QSignalBlocker blockKurban(m_kurban);
    m_ramazan->setDate(ramazan.isEmpty() ? NotGiven : ramazan.first());
    m_kurban->setDate(kurban.isEmpty() ? NotGiven : kurban.first());
    // One missing holiday is enough for the request to type the dates. The school year is shown as
    // two years: 2025 gives "2025–2026".
    m_source->setText(
        ramazan.isEmpty() || kurban.isEmpty()
            ? tr("%1–%2 öğretim yılının bayramları programın tablosunda yok: Ramazan ve Kurban "
                 "bayramlarının ilk günlerini Diyanet'in takviminden giriniz.")
                  .arg(year)
                  .arg(year + 1)
            : tr("Bayramların ilk günleri: %1.").arg(NationalHolidays::source()));
    refreshPreview();
}

// Reads the form anew at each call. A first day that is not given is passed as an empty list, not
// as a list holding an invalid date.
NationalHolidays::Proposal NationalHolidaysDialog::proposal() const
{
    const QDate ramazan = given(m_ramazan);
    const QDate kurban = given(m_kurban);
    return NationalHolidays::forSchoolYear(
        m_year->value(), ramazan.isValid() ? QList<QDate>{ramazan} : QList<QDate>{},
        kurban.isValid() ? QList<QDate>{kurban} : QList<QDate>{});
}

// Rebuilds all rows from the present proposal: holidays first, then half days, then both sorted
// together by date. It must run after every change to the year or the dates.
void NationalHolidaysDialog::refreshPreview()
{
    m_preview->clear();
    const NationalHolidays::Proposal shown = proposal();
    const auto row = [this](const QDate &date, const QString &dates, const QString &name,
                            const QString &kind, bool held) {
        auto *item =
            new QTreeWidgetItem({dates, name, kind, held ? tr("Zaten var") : tr("Eklenecek")});
        // The sort below reads the date from this role; a row without it would count as having a
        // null date and come first.
        item->setData(0, Qt::UserRole, date);
        m_preview->addTopLevelItem(item);
    };
    for (const SchoolSchedule::Holiday &holiday : shown.holidays) {
        bool held = false;
        QString error;
        NationalHolidays::holds(m_holidays, holiday, held, error);
        // A one-day holiday shows a single date, a longer one its first and last day, as in
        // "20.03.2026 – 22.03.2026".
        row(holiday.start,
            holiday.start == holiday.end
                ? shownDate(holiday.start)
                : QStringLiteral("%1 – %2").arg(shownDate(holiday.start), shownDate(holiday.end)),
            holiday.note, tr("Tatil"), held);
    }
    for (const HalfDay &day : shown.halfDays) {
        // Whatever half day the store gives for the date marks the row as present; its hour and
        // note are not compared.
        std::optional<HalfDay> present;
        m_halfDays.halfDayOn(day.date, present);
        row(day.date, shownDate(day.date), day.note,
            tr("Yarım gün: saat %1 ve sonrası zilsiz")
                .arg(day.from.toString(QStringLiteral("HH:mm"))),
            present.has_value());
    }
    // Sorted by the date kept beside each row, not by its shown text.
    QList<QTreeWidgetItem *> items;
    // Taking an item out passes its ownership to this code, so each one has to go back into the
    // tree below. Index 0 is taken each time because the rest move up.
    while (m_preview->topLevelItemCount() > 0)
        items.append(m_preview->takeTopLevelItem(0));
    // As text "01.01.2026" would come before "29.10.2025". Rows with the same date may end up in
    // either order.
    std::sort(items.begin(), items.end(), [](const QTreeWidgetItem *a, const QTreeWidgetItem *b) {
        return a->data(0, Qt::UserRole).toDate() < b->data(0, Qt::UserRole).toDate();
    });
    m_preview->addTopLevelItems(items);
}

// On failure the reason is shown and the dialog stays open, so the operator can correct the dates
// and try again. On success the caller finds the result in added().
void NationalHolidaysDialog::accept()
{
    if (!NationalHolidays::add(proposal(), m_holidays, m_halfDays, m_added, m_error)) {
        QMessageBox::warning(this, windowTitle(), m_error);
        return;
    }
    QDialog::accept();
}

} // namespace bell
