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
    // answered (the main window stays open, and plain boxes share its title) until it holds the
    // input focus, sends the keys, and waits until the window goes or the next step's
    // window comes. Keys are sent only to the focused window: Qt hands a key to the window it
    // believes focused, so a key sent to another could answer the wrong box.
    bool run(const QList<Step> &steps, int timeoutMs = 60000)
    {
        QStringList answered;
        for (qsizetype i = 0; i < steps.size(); ++i) {
            const Step &step = steps[i];
            const QString next = i + 1 < steps.size() ? steps[i + 1].title : QString();
            QString id;
            const bool focused = QTest::qWaitFor(
                [&] {
                    id = fresh(step.title, answered);
                    if (id.isEmpty())
                        return false;
                    if (focusedWindow() == id)
                        return true;
                    xdotool({QStringLiteral("windowfocus"), id});
                    return false;
                },
                timeoutMs);
            if (!focused) {
                m_error = QStringLiteral("no focused window \"%1\" at step %2; open: %3")
                              .arg(step.title)
                              .arg(i + 1)
                              .arg(openTitles().join(QStringLiteral(", ")));
                return false;
            }
            if (step.before)
                step.before();
            auto isDone = [&] {
                return !windows(step.title).contains(id)
                    || (!next.isEmpty() && !fresh(next, answered + QStringList{id}).isEmpty());
            };
            // A window may be focused before it takes keys (a dialog that grows a web view is
            // made anew): send again while the same window still holds the focus, never once
            // another window has taken it.
            QDeadlineTimer deadline(timeoutMs);
            bool done = false;
            while (!done && !deadline.hasExpired()) {
                const QString now = fresh(step.title, answered);
                if (!now.isEmpty() && focusedWindow() == now) {
                    id = now;
                    xdotool({QStringLiteral("key"), QStringLiteral("--window"), id, step.keys});
                } else if (!now.isEmpty() && !isDone()) {
                    xdotool({QStringLiteral("windowfocus"), now});
                }
                done = QTest::qWaitFor(isDone, 3000);
            }
            if (!done) {
                m_error = QStringLiteral("window \"%1\" did not answer at step %2")
                              .arg(step.title)
                              .arg(i + 1);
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

    static QString xdotool(const QStringList &arguments)
    {
        QProcess p;
        p.start(QStringLiteral("xdotool"), arguments);
        p.waitForFinished(10000);
        return QString::fromLatin1(p.readAllStandardOutput()).trimmed();
    }

    static QString focusedWindow()
    {
        return xdotool({QStringLiteral("getwindowfocus")});
    }

    qint64 m_pid;
    QString m_error;
};
