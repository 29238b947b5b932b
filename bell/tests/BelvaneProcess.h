#pragma once

// Starts the real Belvane as a user does: the program file, in a working folder of its own,
// with the desktop session's environment (or a user's, such as one with another LANG) and
// nothing added for the test.

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTest>

#include <csignal>

namespace belltest {

class BelvaneProcess
{
public:
    explicit BelvaneProcess(const QString &workingFolder,
                            QProcessEnvironment env = QProcessEnvironment::systemEnvironment())
    {
        // Set by the test command for the tests in process; no user's desktop has it.
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        m_process.setProcessEnvironment(env);
        m_process.setWorkingDirectory(workingFolder);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // A desktop's start: the stop signals at their default even where this test was started
        // with some ignored (a shell's background job).
        m_process.setChildProcessModifier([] {
            for (const int signal : {SIGTERM, SIGINT, SIGHUP})
                std::signal(signal, SIG_DFL);
        });
    }
    ~BelvaneProcess() { kill(); }

    // Keeps what the program writes on stderr for errorOutput(), instead of passing it on; call
    // before start().
    void keepErrorOutput() { m_process.setProcessChannelMode(QProcess::SeparateChannels); }
    QString errorOutput() { return QString::fromLocal8Bit(m_process.readAllStandardError()); }

    bool start(const QStringList &arguments = {})
    {
        m_process.start(QStringLiteral(BELVANE_PROGRAM), arguments);
        return m_process.waitForStarted(10000);
    }
    // Starts the program as the child of another one that watches it (a fault injector such as
    // strace), given its command line up to the program.
    bool startUnder(const QStringList &command)
    {
        m_wrapped = true;
        m_process.start(command.first(), command.mid(1) << QStringLiteral(BELVANE_PROGRAM));
        return m_process.waitForStarted(10000);
    }
    // The program's own process, also when it runs under a watcher; 0 before it has started.
    qint64 pid() const
    {
        if (!m_wrapped)
            return m_process.processId();
        const QString watcher = QString::number(m_process.processId());
        QFile children(QStringLiteral("/proc/%1/task/%1/children").arg(watcher));
        if (!children.open(QIODevice::ReadOnly))
            return 0;
        return children.readAll().trimmed().split(' ').first().toLongLong();
    }
    // The exit code once the program has ended by itself; -1 when it still runs or crashed.
    int waitForExit(int timeoutMs = 20000)
    {
        if (!m_process.waitForFinished(timeoutMs) || m_process.exitStatus() != QProcess::NormalExit)
            return -1;
        return m_process.exitCode();
    }
    bool isRunning() const { return m_process.state() == QProcess::Running; }
    // Waits until the program has ended by itself (or its watcher ended it).
    bool waitForEnd(int timeoutMs) { return m_process.waitForFinished(timeoutMs); }
    // Sends the program a signal, as a shutdown (SIGTERM), a closed terminal (SIGHUP) or Ctrl-C
    // (SIGINT) does.
    bool signal(int number) const
    {
        const qint64 program = pid();
        return program > 0 && ::kill(pid_t(program), number) == 0;
    }
    bool wasKilled() const
    {
        return m_process.state() == QProcess::NotRunning
               && m_process.exitStatus() == QProcess::CrashExit;
    }
    void kill()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        // A killed watcher would leave the program running detached.
        if (m_wrapped) {
            if (const qint64 program = pid(); program > 0)
                ::kill(pid_t(program), SIGKILL);
        }
        m_process.kill(); // SIGKILL
        m_process.waitForFinished(10000);
    }

    // The X window of the program's main window, once it is shown; empty on timeout.
    QString waitForWindow(int timeoutMs = 20000)
    {
        QDeadlineTimer deadline(timeoutMs);
        while (!deadline.hasExpired() && isRunning()) {
            const QString found = xdotool(searchArguments());
            if (!found.isEmpty())
                return found.section(QLatin1Char('\n'), 0, 0);
            QTest::qWait(50);
        }
        return {};
    }

    // xdotool's search for the program's visible windows named Belvane. Without --all it would
    // take any one of the conditions, and find the windows of another Belvane on the display.
    QStringList searchArguments() const
    {
        return {QStringLiteral("search"),        QStringLiteral("--all"),
                QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                QString::number(pid()),          QStringLiteral("--name"),
                QStringLiteral("^Belvane$")};
    }

    static QString xdotool(const QStringList &arguments)
    {
        QProcess run;
        run.start(QStringLiteral("xdotool"), arguments);
        if (!run.waitForFinished(10000)) {
            run.kill();
            run.waitForFinished();
            return {};
        }
        return QString::fromUtf8(run.readAllStandardOutput()).trimmed();
    }

private:
    QProcess m_process;
    bool m_wrapped = false;
};

} // namespace belltest
