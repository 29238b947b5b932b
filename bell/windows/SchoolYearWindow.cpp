/*
 * Draws a school year as twelve month rows of 31 day columns, each coloured by the service's
 * overview of its date. dateAt alone turns a cell into a date, for refresh and showDay alike, so a
 * click always means the day that was drawn. The grid is filled at construction, when the year
 * changes and when refresh is called from outside. A click asks the service anew, so the list can
 * be more recent than the cell's colour.
 */
#include "windows/SchoolYearWindow.h"

#include "core/calendar/NationalHolidays.h"
#include "core/ring/BellService.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace bell {

namespace {

// The switch has no default, so a compiler can warn when a new kind lacks a colour. A value
// outside the list gets an invalid QColor.
QColor colourOf(DayOverview::Kind kind)
{
    switch (kind) {
    case DayOverview::Kind::SchoolDay:
        return QColor(0xc8, 0xe6, 0xc9);
    case DayOverview::Kind::NoBells:
        return QColor(0xee, 0xee, 0xee);
    case DayOverview::Kind::SpecialDay:
        return QColor(0xbb, 0xde, 0xfb);
    case DayOverview::Kind::HalfDay:
        return QColor(0xff, 0xe0, 0xb2);
    case DayOverview::Kind::Holiday:
        return QColor(0xff, 0xcd, 0xd2);
    case DayOverview::Kind::DistrictHalfDay:
        return QColor(0xff, 0xcc, 0x80);
    case DayOverview::Kind::DistrictHoliday:
        return QColor(0xe5, 0x73, 0x73);
    }
    return {};
}

} // namespace

// Qt::Window keeps this a window of its own although it has a parent, which still owns it and
// deletes it.
SchoolYearWindow::SchoolYearWindow(BellService &service, const QDate &today, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_service(service)
    , m_year(new QSpinBox(this))
    , m_days(new QTableWidget(12, 31, this))
    , m_dayTitle(new QLabel(this))
    , m_dayBells(new QListWidget(this))
{
    setObjectName(QStringLiteral("SchoolYearWindow"));
    setWindowTitle(tr("Öğretim Yılı"));
    m_year->setObjectName(QStringLiteral("SpinOgretimYili"));
    m_year->setRange(2000, 2099);
    // The spin box holds the value to the range set above, so a date outside those years opens on
    // the nearest one allowed.
    m_year->setValue(NationalHolidays::schoolYearOf(today));
    m_days->setObjectName(QStringLiteral("TabloGunler"));
    m_days->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_days->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_dayBells->setObjectName(QStringLiteral("ListeGununZilleri"));

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(tr("Öğretim yılının başladığı yıl:"), this));
    top->addWidget(m_year);
    top->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_days, 1);
    layout->addWidget(m_dayTitle);
    layout->addWidget(m_dayBells);
    resize(900, 600);

    // Connected after the year is set, so that building the window fills the grid once, by the
    // refresh below, and not twice.
    connect(m_year, &QSpinBox::valueChanged, this, &SchoolYearWindow::refresh);
    connect(m_days, &QTableWidget::cellClicked, this, &SchoolYearWindow::showDay);
    refresh();
}

// Row 0 is September of the school year's first year, row 11 August of the next.
QDate SchoolYearWindow::dateAt(int row, int column) const
{
    // With 2024 in the box, row 4 is January 2025 and column 30 its 31st. Row 5 is February 2025
    // with 28 days, so columns 28 to 30 give an invalid date, which callers must check for.
    const QDate month = QDate(m_year->value(), 9, 1).addMonths(row);
    return column < month.daysInMonth() ? month.addDays(column) : QDate();
}

void SchoolYearWindow::refresh()
{
    // The month names are Turkish whatever the system's locale is.
    const QLocale turkish(QLocale::Turkish);
    QStringList months;
    for (int row = 0; row < 12; ++row)
        months << turkish.standaloneMonthName(dateAt(row, 0).month()) + QLatin1Char(' ')
                      + QString::number(dateAt(row, 0).year());
    m_days->setVerticalHeaderLabels(months);
    for (int row = 0; row < 12; ++row) {
        for (int column = 0; column < 31; ++column) {
            const QDate date = dateAt(row, column);
            auto *item =
                new QTableWidgetItem(date.isValid() ? QString::number(column + 1) : QString());
            DayOverview day;
            // A date whose overview fails keeps its number but gets no colour or tip. The error is
            // not told here, where it could come up hundreds of times, but by showDay on a click.
            if (date.isValid() && m_service.dayOverview(date, day)) {
                item->setBackground(colourOf(day.kind));
                item->setToolTip(day.summary());
            }
            // The table owns the item and deletes the one it replaces, so no pointer to an item
            // may be kept across a refresh.
            m_days->setItem(row, column, item);
        }
    }
}

void SchoolYearWindow::showDay(int row, int column)
{
    const QDate date = dateAt(row, column);
    // Cleared before the checks, so an earlier day's bells do not stay under an error or an empty
    // cell.
    m_dayBells->clear();
    if (!date.isValid())
        return;
    DayOverview day;
    if (!m_service.dayOverview(date, day)) {
        m_dayTitle->setText(m_service.errorString());
        return;
    }
    m_dayTitle->setText(date.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(": ")
                        + day.summary());
    // Silenced bells stay in the list and are marked, as in "08:30:00 (Çeşit 1): çalmayacak", so
    // the user sees what was left out.
    for (const DayOverview::Bell &bell : std::as_const(day.bells))
        m_dayBells->addItem(
            bell.silenced
                ? tr("%1 (Çeşit %2): çalmayacak")
                      .arg(bell.time.toString("HH:mm:ss"))
                      .arg(bell.bellType)
                : tr("%1 (Çeşit %2)").arg(bell.time.toString("HH:mm:ss")).arg(bell.bellType));
    // Events share the list with the bells and come after them, told apart by their prefix.
    for (const QString &event : std::as_const(day.events))
        m_dayBells->addItem(tr("İlçe olayı: %1").arg(event));
}

} // namespace bell
