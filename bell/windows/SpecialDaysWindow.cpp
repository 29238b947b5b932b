/*
 * Lists the special days and lets the user add a range or delete an entry. A change goes to
 * DayPlanStore first; when that succeeds, refresh rebuilds the table and the plan box from the
 * store, and specialDaysChanged goes out last. Rows are tied to their records by ref, not by
 * position. The read-only state only hides controls, so refresh works the same in it.
 */
#include "windows/SpecialDaysWindow.h"

#include "widgets/DatePickers.h"

#include "core/schedule/DayPlanStore.h"
#include "ui_SpecialDaysWindow.h"

#include <QDate>
#include <QMessageBox>
#include <QPushButton>

namespace bell {

namespace {

// Where each cell keeps the ref of its record, so that any selected cell leads to it.
constexpr int RefRole = Qt::UserRole;

} // namespace

SpecialDaysWindow::SpecialDaysWindow(const QSqlDatabase &db, QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::SpecialDaysWindow>())
    , m_store(std::make_unique<DayPlanStore>(db))
{
    m_ui->setupUi(this);
    m_ui->ButtonBox->button(QDialogButtonBox::Close)->setText(tr("&Kapat"));
    m_ui->TableOzelGunler->setColumnCount(4);
    m_ui->TableOzelGunler->setHorizontalHeaderLabels(
        {tr("Başlangıç"), tr("Bitiş"), tr("Plan"), tr("Açıklama")});
    followLocale(m_ui->DateBaslangic);
    followLocale(m_ui->DateBitis);
    const QDate today = QDate::currentDate();
    m_ui->DateBaslangic->setDate(today);
    m_ui->DateBitis->setDate(today);
    // A start moved past the end takes the end along, so one day stays one click.
    connect(m_ui->DateBaslangic, &QDateEdit::dateChanged, this, [this](const QDate &start) {
        // With the end on 7 May, moving the start to 10 May moves the end to the 10th; with the
        // end on 12 May it stays.
        if (m_ui->DateBitis->date() < start)
            m_ui->DateBitis->setDate(start);
    });
    connect(m_ui->ButtonEkle, &QPushButton::clicked, this, &SpecialDaysWindow::addSpecialDay);
    connect(m_ui->ButtonSil, &QPushButton::clicked, this, &SpecialDaysWindow::deleteSelected);
    connect(m_ui->TableOzelGunler, &QTableWidget::itemSelectionChanged, this,
            &SpecialDaysWindow::updateButtons);
    refresh();
    // Sets the visibility in code and not by the form, so the read-only label is hidden until an
    // owner asks for that state.
    setReadOnly(false);
}

SpecialDaysWindow::~SpecialDaysWindow() = default;

void SpecialDaysWindow::setReadOnly(bool readOnly)
{
    m_ui->LabelSaltOkunur->setVisible(readOnly);
    m_ui->GroupBoxEkle->setVisible(!readOnly);
    m_ui->ButtonSil->setVisible(!readOnly);
}

void SpecialDaysWindow::refresh()
{
    QList<SpecialDay> days;
    QList<DayPlan> plans;
    // The || stops at the first failure: without the special days the plans are not read either,
    // so the box stays empty and adding is off. The rebuild goes on after the message, so old rows
    // do not linger.
    if (!m_store->specialDays(days) || !m_store->plans(plans))
        showError(m_store->errorString());
    m_ui->TableOzelGunler->setRowCount(0);
    for (const SpecialDay &day : std::as_const(days)) {
        const int row = m_ui->TableOzelGunler->rowCount();
        m_ui->TableOzelGunler->insertRow(row);
        const QStringList cells{day.start.toString(QStringLiteral("dd.MM.yyyy")),
                                day.end.toString(QStringLiteral("dd.MM.yyyy")), day.planName,
                                day.note};
        for (int column = 0; column < cells.size(); ++column) {
            auto *item = new QTableWidgetItem(cells.at(column));
            // Set on all four cells because deleteSelected takes whichever selected cell comes
            // first.
            item->setData(RefRole, day.ref);
            m_ui->TableOzelGunler->setItem(row, column, item);
        }
    }
    m_ui->TableOzelGunler->resizeColumnsToContents();
    // Read before clear drops it. The plan is found again by ref, so it stays chosen when its name
    // or place has changed. If no plan has that ref any more, findData gives -1 and the box stays
    // on its first entry.
    const qint64 chosen = m_ui->ComboPlan->currentData().toLongLong();
    m_ui->ComboPlan->clear();
    for (const DayPlan &plan : std::as_const(plans))
        m_ui->ComboPlan->addItem(plan.name, plan.ref);
    const int index = m_ui->ComboPlan->findData(chosen);
    if (index >= 0)
        m_ui->ComboPlan->setCurrentIndex(index);
    // A special day needs a plan to ring, so without one the button is off and its tip says where
    // to make one.
    m_ui->ButtonEkle->setEnabled(!plans.isEmpty());
    m_ui->ButtonEkle->setToolTip(plans.isEmpty() ? tr("Önce Gün Planları penceresinde bir plan "
                                                      "oluşturunuz.")
                                                 : QString());
    // Called outright, so the delete button is right whether or not emptying the table raised
    // itemSelectionChanged.
    updateButtons();
}

void SpecialDaysWindow::addSpecialDay()
{
    // The store decides whether the entry is taken. When it refuses, the fields are left as they
    // are, so the user can correct them and try again.
    if (!m_store->addSpecialDay(m_ui->DateBaslangic->date(), m_ui->DateBitis->date(),
                                m_ui->ComboPlan->currentData().toLongLong(),
                                m_ui->EditAciklama->text())) {
        showError(m_store->errorString());
        return;
    }
    // Only the note is cleared; the dates and the plan stay for the next entry.
    m_ui->EditAciklama->clear();
    refresh();
    emit specialDaysChanged();
}

void SpecialDaysWindow::deleteSelected()
{
    const QList<QTableWidgetItem *> selected = m_ui->TableOzelGunler->selectedItems();
    if (selected.isEmpty())
        return;
    // Removes one record a call, that of the first selected cell, even if cells of several rows
    // are selected.
    if (!m_store->removeSpecialDay(selected.first()->data(RefRole).toLongLong())) {
        showError(m_store->errorString());
        return;
    }
    // The table is read again before the signal, so a listener finds this window already up to
    // date.
    refresh();
    emit specialDaysChanged();
}

void SpecialDaysWindow::updateButtons()
{
    m_ui->ButtonSil->setEnabled(!m_ui->TableOzelGunler->selectedItems().isEmpty());
}

void SpecialDaysWindow::showError(const QString &message)
{
    QMessageBox::warning(this, windowTitle(), message);
}

} // namespace bell
