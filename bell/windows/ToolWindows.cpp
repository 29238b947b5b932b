/*
 * Opens, refreshes and closes the windows that stand beside the main one. Each is held by a
 * QPointer that turns null once its window is deleted, so null means "not open" throughout. The
 * show methods go through raiseToolWindow, whose result decides whether a new window's signals are
 * connected or a standing one is read again. Edits made in the holidays, day plans and special
 * days windows leave through statusMayHaveChanged.
 */
#include "windows/ToolWindows.h"

#include "core/ring/BellSession.h"
#include "core/ring/Clock.h"
#include "windows/AnnouncementWindow.h"
#include "windows/DayPlansWindow.h"
#include "windows/HolidaysWindow.h"
#include "windows/NationalHolidaysDialog.h"
#include "windows/RingHistoryWindow.h"
#include "windows/SchoolYearWindow.h"
#include "windows/SpecialDaysWindow.h"

#include <QMessageBox>

namespace bell {

namespace {

// Shows a tool window, made at the first call; true when it was made now.
template<typename Window, typename Make>
bool raiseToolWindow(QPointer<Window> &window, Make make)
{
    // Null before the first opening and again after the window was closed, so a closed window is
    // built anew instead of being shown with old contents.
    const bool made = !window;
    if (made) {
        window = make();
        // Closing then deletes the window, which clears the QPointer. Without this it would only
        // be hidden and would still count as made.
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    // show() does nothing for a window that is already visible behind others; raise() and
    // activateWindow() bring it to the front.
    window->show();
    window->raise();
    window->activateWindow();
    return made;
}

// Made read-only before it is first shown, so no editing control flashes up.
template<typename Window, typename Make>
auto madeReadOnly(Make make, bool readOnly)
{
    // Captured by value, as the lambda runs after this function has returned. It runs only when a
    // window is really made; one already open gets the flag from setReadOnly().
    return [make, readOnly] {
        Window *window = make();
        window->setReadOnly(readOnly);
        return window;
    };
}

template<typename Window>
void refreshIfOpen(const QPointer<Window> &window)
{
    if (window)
        window->refresh();
}

} // namespace

ToolWindows::ToolWindows(BellSession &session, QWidget *window)
    : QObject(window)
    , m_session(session)
    , m_window(window)
{
}

void ToolWindows::showAnnouncements()
{
    if (!m_session.isOpen())
        return;
    if (!raiseToolWindow(m_announcements,
                         [this] { return new AnnouncementWindow(m_session, m_window); }))
        m_announcements->refresh();
}

void ToolWindows::showHistory()
{
    if (!m_session.isOpen())
        return;
    if (!raiseToolWindow(m_history,
                         [this] { return new RingHistoryWindow(m_session.database(), m_window); }))
        m_history->refresh();
}

void ToolWindows::showHolidays()
{
    if (!m_session.isOpen() || !m_session.holidays())
        return;
    // Connected only for a window made now. Connecting at every opening would emit
    // statusMayHaveChanged several times for one change.
    if (raiseToolWindow(m_holidays, madeReadOnly<HolidaysWindow>(
                                        [this] {
                                            return new HolidaysWindow(m_session.database(),
                                                                      *m_session.holidays(),
                                                                      m_window);
                                        },
                                        m_readOnly)))
        connect(m_holidays, &HolidaysWindow::holidaysChanged, this,
                &ToolWindows::statusMayHaveChanged);
}

void ToolWindows::addNationalHolidays()
{
    // Both pointers are dereferenced for the dialog below, and a read-only PC must not add rows.
    if (!m_session.isOpen() || !m_session.holidays() || !m_session.halfDays() || m_readOnly)
        return;
    NationalHolidaysDialog dialog(*m_session.holidays(), *m_session.halfDays(), m_session.today(),
                                  m_window);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The dialog lives on the stack, so its result can still be read after exec() has closed it.
    const NationalHolidays::Added added = dialog.added();
    refreshHolidays();
    emit statusMayHaveChanged();
    // Counts of 0 and 0 give the "nothing added" text; 3 holidays and 0 half days give the second
    // one.
    QMessageBox::information(
        m_window, dialog.windowTitle(),
        added.holidays + added.halfDays == 0
            ? tr("Bu tatillerin hepsi zaten ekli; hiçbir şey eklenmedi.")
            : tr("%1 tatil ve %2 yarım gün eklendi.").arg(added.holidays).arg(added.halfDays));
}

void ToolWindows::showSchoolYear()
{
    if (!m_session.isOpen())
        return;
    if (!raiseToolWindow(m_schoolYear, [this] {
            return new SchoolYearWindow(m_session.service(), m_session.today(), m_window);
        }))
        m_schoolYear->refresh();
}

void ToolWindows::showDayPlans()
{
    if (!m_session.isOpen())
        return;
    if (raiseToolWindow(
            m_dayPlans,
            madeReadOnly<DayPlansWindow>(
                [this] { return new DayPlansWindow(m_session.database(), m_window); }, m_readOnly)))
        connect(m_dayPlans, &DayPlansWindow::plansChanged, this, [this] {
            // A plan deleted there takes its special days with it.
            refreshIfOpen(m_specialDays);
            emit statusMayHaveChanged();
        });
}

void ToolWindows::showSpecialDays()
{
    if (!m_session.isOpen())
        return;
    if (raiseToolWindow(
            m_specialDays,
            madeReadOnly<SpecialDaysWindow>(
                [this] { return new SpecialDaysWindow(m_session.database(), m_window); },
                m_readOnly)))
        connect(m_specialDays, &SpecialDaysWindow::specialDaysChanged, this,
                &ToolWindows::statusMayHaveChanged);
    else
        m_specialDays->refresh();
}

void ToolWindows::refreshHistory()
{
    refreshIfOpen(m_history);
}

void ToolWindows::refreshHolidays()
{
    refreshIfOpen(m_holidays);
}

void ToolWindows::refreshAll()
{
    refreshIfOpen(m_history);
    refreshIfOpen(m_holidays);
    refreshIfOpen(m_dayPlans);
    refreshIfOpen(m_specialDays);
    refreshIfOpen(m_schoolYear);
}

void ToolWindows::setReadOnly(bool readOnly)
{
    // Kept for windows made later and for addNationalHolidays(); the windows open now are told
    // below.
    m_readOnly = readOnly;
    if (m_holidays)
        m_holidays->setReadOnly(readOnly);
    if (m_dayPlans)
        m_dayPlans->setReadOnly(readOnly);
    if (m_specialDays)
        m_specialDays->setReadOnly(readOnly);
}

void ToolWindows::closeAll()
{
    // Deleting through a null QPointer does nothing, so closed windows need no test. delete takes
    // effect at once, whereas close() would leave the deletion to the event loop.
    delete m_history;
    delete m_holidays;
    delete m_dayPlans;
    delete m_specialDays;
    delete m_schoolYear;
}

} // namespace bell
