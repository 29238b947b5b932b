#pragma once

#include <QDeadlineTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTest>

#include <functional>

// Drives another process's windows on the X server as a user's keyboard would, with xdotool:
// finds each expected window of that process by its title and sends it keys.
class XWindowDriver
{
public:
    struct Step
    {
        Step(const QString &windowTitle, const QString &keyNames = QStringLiteral("Return"))
            : title(windowTitle), keys(keyNames)
        {
        }

        QString title;                // the whole window title
        QString keys;                 // xdotool key names, e.g. "Return" or "alt+s"
        std::function<void()> before; // runs once the window is there, before the keys
    };

    explicit XWindowDriver(qint64 pid) : m_pid(pid) {}

    QString errorString() const { return m_error; }

    // Visible windows of the process whose title is exactly title.
    QStringList windows(const QString &title) const
    {
        return search(QLatin1Char('^') + QRegularExpression::escape(title) + QLatin1Char('$'));
    }

    // Runs the steps in turn. Each waits for a window with its title that no earlier step
    // answered (the main window stays open, and plain boxes share its title), sends the keys,
    // and sends them again until the window goes or the next step's window comes: a window
    // can be mapped before it takes keys, and a dialog that grows a web view is made anew.
    bool run(const QList<Step> &steps, int timeoutMs = 60000)
    {
        QStringList answered;
        for (qsizetype i = 0; i < steps.size(); ++i) {
            const Step &step = steps[i];
            const QString next = i + 1 < steps.size() ? steps[i + 1].title : QString();
            QDeadlineTimer deadline(timeoutMs);
            QString id;
            if (!QTest::qWaitFor([&] { return !(id = fresh(step.title, answered)).isEmpty(); },
                                 timeoutMs)) {
                m_error = QStringLiteral("no window \"%1\" at step %2; open: %3")
                              .arg(step.title)
                              .arg(i + 1)
                              .arg(openTitles().join(QStringLiteral(", ")));
                return false;
            }
            if (step.before)
                step.before();
            bool done = false;
            while (!done && !deadline.hasExpired()) {
                id = fresh(step.title, answered);
                if (id.isEmpty())
                    break; // it went away between two looks: answered
                send(id, step.keys);
                done = QTest::qWaitFor(
                    [&] {
                        return fresh(step.title, answered).isEmpty()
                            || (!next.isEmpty() && !fresh(next, answered + QStringList{id}).isEmpty());
                    },
                    3000);
            }
            if (!done && !fresh(step.title, answered).isEmpty()) {
                m_error = QStringLiteral("window \"%1\" did not answer").arg(step.title);
                return false;
            }
            answered << id;
        }
        return true;
    }

private:
    QStringList search(const QString &pattern) const
    {
        QProcess p;
        p.start(QStringLiteral("xdotool"),
                {QStringLiteral("search"), QStringLiteral("--pid"), QString::number(m_pid),
                 QStringLiteral("--onlyvisible"), QStringLiteral("--name"), pattern});
        p.waitForFinished(10000);
        return QString::fromLatin1(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    }

    // Titles of the process's visible windows, for a failure report.
    QStringList openTitles() const
    {
        QStringList titles;
        for (const QString &id : search(QStringLiteral("."))) {
            QProcess p;
            p.start(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), id});
            p.waitForFinished(10000);
            titles << QString::fromUtf8(p.readAllStandardOutput()).trimmed();
        }
        return titles;
    }

    QString fresh(const QString &title, const QStringList &answered) const
    {
        const QStringList ids = windows(title);
        for (qsizetype i = ids.size() - 1; i >= 0; --i) {
            if (!answered.contains(ids[i]))
                return ids[i];
        }
        return {};
    }

    static void send(const QString &id, const QString &keys)
    {
        QProcess p;
        p.start(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("--window"), id,
                                            keys});
        p.waitForFinished(10000);
    }

    qint64 m_pid;
    QString m_error;
};
