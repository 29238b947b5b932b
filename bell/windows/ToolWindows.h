#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace bell {

class AnnouncementWindow;
class BellSession;
class DayPlansWindow;
class HolidaysWindow;
class RingHistoryWindow;
class SchoolYearWindow;
class SpecialDaysWindow;

// The tool windows the main window opens beside itself: the ring history, the holidays, the
// day plans and the special days. Each is made at its first opening, raised at the next, and
// kept up to date with what changes the tables under it.
class ToolWindows : public QObject
{
    Q_OBJECT

public:
    ToolWindows(BellSession &session, QWidget *window);

    void showHistory();
    void showHolidays();
    void showDayPlans();
    void showSpecialDays();
    // "Resmî Tatiller…": the school year's national holidays added after a preview.
    void addNationalHolidays();
    // "Öğretim Yılı…": the school year's days, coloured.
    void showSchoolYear();
    // "Anons…": a text spoken, a clip played or recorded, now.
    void showAnnouncements();

    // The open windows read their tables again: the history after a ring, the holidays after
    // the today pair, all after a school schedule file replaced the tables.
    void refreshHistory();
    void refreshHolidays();
    void refreshAll();
    // On a PC that follows the school's schedule the holidays, day plans and special days are
    // shown and not changed; applies to the open windows and those opened later.
    void setReadOnly(bool readOnly);
    // They read the database, which closes after them.
    void closeAll();

signals:
    // Holidays, day plans or special days changed: the next bell may have changed.
    void statusMayHaveChanged();

private:
    BellSession &m_session;
    QWidget *m_window;
    bool m_readOnly = false;
    QPointer<RingHistoryWindow> m_history;
    QPointer<HolidaysWindow> m_holidays;
    QPointer<DayPlansWindow> m_dayPlans;
    QPointer<SpecialDaysWindow> m_specialDays;
    QPointer<SchoolYearWindow> m_schoolYear;
    QPointer<AnnouncementWindow> m_announcements;
};

} // namespace bell
