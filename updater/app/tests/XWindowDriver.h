#pragma once

#include <QProcess>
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
            : title(windowTitle)
            , keys(keyNames)
        {
        }

        QString title;                // the whole window title
        QString keys;                 // xdotool key names, e.g. "Return" or "alt+s"
        std::function<void()> before; // runs once the window is there, before the keys
    };

    explicit XWindowDriver(qint64 pid)
        : m_pid(pid)
    {
    }

    QString errorString() const { return m_error; }

    // Visible windows of the process whose title is exactly title, as the title bar shows it
    // (_NET_WM_NAME). Not `search --name`: that reads the legacy WM_NAME, whose letters beyond
    // ASCII are mangled when the user's locale is not installed on the system.
    QStringList windows(const QString &title) const
    {
        QStringList matching;
        for (const QString &id : search(QStringLiteral(".")))
            if (windowName(id) == title)
                matching << id;
        return matching;
    }

    // Runs the steps in turn. Each waits for a window with its title that no earlier step
    // answered (the main window stays open, and plain boxes share its title) until it holds the
    // input focus, then types the keys once, as a keyboard does (XTEST, into the focused window:
    // Qt hands a key to the window it believes focused, so only a key typed into the X focus
    // reaches the window meant), and waits until the window goes or the next step's window
    // comes. Keys are never typed twice: a busy program may take them late, and a second
    // press would answer the next box.
    bool run(const QList<Step> &steps, int timeoutMs = 60000)
    {
        QStringList answered;
        for (qsizetype i = 0; i < steps.size(); ++i) {
            const Step &step = steps[i];
            const QString next = i + 1 < steps.size() ? steps[i + 1].title : QString();
            QString id = waitForFocus(step.title, answered, timeoutMs);
            if (!id.isEmpty() && step.before)
                step.before();
            // The focus may move between the check and the keys; then nothing was typed.
            for (int attempt = 0; !id.isEmpty() && !typeInto(id, step.keys); ++attempt)
                id = attempt < MaxFocusAttempts ? waitForFocus(step.title, answered, timeoutMs)
                                                : QString();
            if (id.isEmpty()) {
                m_error = QStringLiteral("no focused window \"%1\" at step %2; open: %3")
                              .arg(step.title)
                              .arg(i + 1)
                              .arg(openTitles().join(QStringLiteral(", ")));
                return false;
            }
            const QStringList skip = answered + QStringList{id};
            const bool done = QTest::qWaitFor(
                [&] {
                    return !windows(step.title).contains(id)
                           || (!next.isEmpty() && !fresh(next, skip).isEmpty());
                },
                timeoutMs);
            if (!done) {
                m_error = QStringLiteral("window \"%1\" did not answer at step %2; open: %3")
                              .arg(step.title)
                              .arg(i + 1)
                              .arg(openTitles().join(QStringLiteral(", ")));
                return false;
            }
            answered << id;
        }
        return true;
    }

    // Types the keys once into the process's window with that title (the only one with it, such
    // as the main window while no box is open), once it holds the input focus.
    bool press(const QString &title, const QString &keys, int timeoutMs = 60000)
    {
        for (int attempt = 0; attempt <= MaxFocusAttempts; ++attempt) {
            const QString id = waitForFocus(title, {}, timeoutMs);
            if (id.isEmpty())
                break;
            if (typeInto(id, keys))
                return true;
        }
        m_error = QStringLiteral("no focused window \"%1\" for %2; open: %3")
                      .arg(title, keys, openTitles().join(QStringLiteral(", ")));
        return false;
    }

private:
    static constexpr int MaxFocusAttempts = 5;

    // The newest window with the title that is not in skip, once it holds the input focus;
    // empty when none does within the time.
    QString waitForFocus(const QString &title, const QStringList &skip, int timeoutMs) const
    {
        QString id;
        const bool focused = QTest::qWaitFor(
            [&] {
                id = fresh(title, skip);
                if (id.isEmpty())
                    return false;
                if (focusedWindow() == id)
                    return true;
                xdotool({QStringLiteral("windowfocus"), id});
                return false;
            },
            timeoutMs);
        return focused ? id : QString();
    }

    // Types the keys into the focused window if that is still id.
    static bool typeInto(const QString &id, const QString &keys)
    {
        if (focusedWindow() != id)
            return false;
        xdotool(QStringList{QStringLiteral("key")}
                + keys.split(QLatin1Char(' '), Qt::SkipEmptyParts));
        return true;
    }

    QStringList search(const QString &pattern) const
    {
        // --all: without it xdotool takes any window that meets one of the conditions, so every
        // window of the process would match every title.
        return QString::fromLatin1(
                   xdotool({QStringLiteral("search"), QStringLiteral("--all"),
                            QStringLiteral("--pid"), QString::number(m_pid),
                            QStringLiteral("--onlyvisible"), QStringLiteral("--name"), pattern}))
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // Titles of the process's visible windows, for a failure report.
    QStringList openTitles() const
    {
        QStringList titles;
        for (const QString &id : search(QStringLiteral(".")))
            titles << windowName(id);
        return titles;
    }

    static QString windowName(const QString &id)
    {
        return QString::fromUtf8(xdotool({QStringLiteral("getwindowname"), id}));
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

    // What xdotool printed, without the surrounding white space.
    static QByteArray xdotool(const QStringList &arguments)
    {
        QProcess p;
        p.start(QStringLiteral("xdotool"), arguments);
        p.waitForFinished(10000);
        return p.readAllStandardOutput().trimmed();
    }

    static QString focusedWindow()
    {
        return QString::fromLatin1(xdotool({QStringLiteral("getwindowfocus")}));
    }

    qint64 m_pid;
    QString m_error;
};
