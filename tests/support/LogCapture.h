#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <cstring>

namespace testsupport {

// The lines of one log category while it lives, as Qt's default handler would get them; every
// line still goes on to the handler installed before, so a failing test shows it.
class LogCapture
{
public:
    struct Line
    {
        QtMsgType type;
        QString text;
    };

    explicit LogCapture(const char *category)
    {
        s_category = category;
        s_lines.clear();
        s_previous = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture()
    {
        qInstallMessageHandler(s_previous);
        s_category = nullptr;
    }
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    QList<Line> lines() const { return s_lines; }
    QStringList texts() const
    {
        QStringList texts;
        for (const Line &line : s_lines)
            texts << line.text;
        return texts;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        if (s_category && context.category && std::strcmp(context.category, s_category) == 0)
            s_lines.append({type, text});
        if (s_previous)
            s_previous(type, context, text);
    }

    static inline const char *s_category = nullptr;
    static inline QList<Line> s_lines;
    static inline QtMessageHandler s_previous = nullptr;
};

} // namespace testsupport
