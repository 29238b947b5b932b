#pragma once

#include <QObject>

class QSocketNotifier;

namespace cli {

// SIGTERM (a session's end, a service manager, kill), SIGINT (Ctrl-C) and SIGHUP (a closed
// terminal) reach the program as stopRequested() from its event loop, so that whatever is under
// way winds down and cleans up first. The handlers themselves only pass the signal on. A signal
// that was ignored when the program started (nohup, a shell's background job) stays ignored. One
// object per process; elsewhere than on Unix it never signals.
class StopSignals : public QObject
{
    Q_OBJECT

public:
    explicit StopSignals(QObject *parent = nullptr);
    ~StopSignals() override;

    // When a stop signal came, ends the process by it as its default action would, so that the
    // shell or service manager that sent it sees the program stopped by it; returns otherwise.
    // Call once everything is cleaned up.
    static void endByReceivedSignal();

signals:
    void stopRequested();

private:
    QSocketNotifier *m_notifier = nullptr;
};

} // namespace cli
