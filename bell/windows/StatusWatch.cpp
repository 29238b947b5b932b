/*
 * Joins the status server, the poller of the school's PCs and their window to the stored settings.
 * start loads the settings, gives the poller its addresses and opens the port; refresh then passes
 * the server a new snapshot. Polling does not depend on the port: when start fails after loading,
 * the poller has its list all the same.
 */
#include "windows/StatusWatch.h"

#include "core/ring/BellSession.h"
#include "status/SchoolPcPoller.h"
#include "status/StatusGatherer.h"
#include "status/StatusServer.h"
#include "status/StatusSettings.h"
#include "windows/MessageBoxes.h"
#include "windows/SchoolPcsWindow.h"

namespace bell {

StatusWatch::StatusWatch(BellSession &session, const Clock &clock, SettingsSource &panel,
                         QWidget *window)
    : QObject(window)
    , m_session(session)
    , m_window(window)
    , m_gatherer(std::make_unique<StatusGatherer>(session, clock, panel))
    , m_poller(new SchoolPcPoller(clock, this))
{
    connect(m_poller, &SchoolPcPoller::updated, this, &StatusWatch::summaryChanged);
}

StatusWatch::~StatusWatch() = default;

bool StatusWatch::start()
{
    m_error.clear();
    StatusSettings settings;
    StatusSettingsStore store(m_session.database());
    if (!store.load(settings)) {
        m_error = store.errorString();
        return false;
    }
    m_gatherer->setName(settings.name);
    m_poller->setAddresses(settings.schoolPcs);
    if (!settings.portProblem.isEmpty()) {
        m_error = settings.portProblem;
        return false;
    }
    // Port 0 means that no server is wanted, which is a success and not an error.
    if (settings.port == 0)
        return true;
    m_server = std::make_unique<StatusServer>();
    if (!m_server->listen(settings.port)) {
        // The text is copied before the server goes. A null m_server then makes refresh skip the
        // gathering.
        m_error = m_server->errorString();
        m_server.reset();
        return false;
    }
    return true;
}

void StatusWatch::stop()
{
    // The poller itself lives on with an empty list, so start can be called again.
    m_server.reset();
    m_poller->setAddresses({});
}

void StatusWatch::refresh(const SchoolScheduleFollower *follower)
{
    if (m_server)
        m_server->setSnapshot(m_gatherer->gather(follower));
}

QString StatusWatch::summary() const
{
    return m_poller->summary();
}

void StatusWatch::showWindow()
{
    if (!m_pcsWindow) {
        m_pcsWindow = new SchoolPcsWindow(*m_poller, m_window);
        m_pcsWindow->setObjectName(QStringLiteral("SchoolPcsWindow"));
        // The window is deleted when closed, and the test above relies on m_pcsWindow reading as
        // null from then on.
        m_pcsWindow->setAttribute(Qt::WA_DeleteOnClose);
        connect(m_pcsWindow, &SchoolPcsWindow::listSaved, this, &StatusWatch::saveList);
    }
    m_pcsWindow->show();
    m_pcsWindow->raise();
    m_pcsWindow->activateWindow();
}

void StatusWatch::saveList(const QStringList &addresses)
{
    StatusSettingsStore store(m_session.database());
    // The poller gets the new list only once it is stored; on failure it goes on with the old one,
    // as the database does.
    if (!store.saveSchoolPcs(addresses)) {
        m_error = store.errorString();
        MessageBoxes(m_pcsWindow).error(m_error);
        return;
    }
    m_poller->setAddresses(addresses);
}

void StatusWatch::published(qint64 revision)
{
    m_poller->setPublished(revision);
}

QString StatusWatch::errorString() const
{
    return m_error;
}

} // namespace bell
