/*
 * Writes, finds and removes the desktop entry that starts the program at login. enable() and
 * disable() both take the file's place from path(), and the command in the entry comes from
 * execLine(), which quotes each path for Exec and then escapes the whole line as a key file value.
 * Whether the entry is present is looked up on disk at each call, so no state can go stale. Both
 * changing calls clear the stored error first; when they return false, errorString() holds the
 * reason.
 */
#include "core/AutostartEntry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace bell {

namespace {

// Desktop Entry Exec quoting: an argument with a reserved character is put in double quotes,
// inside which ", `, $ and \ are escaped with a backslash; a literal % is written %%.
QString execArgument(const QString &argument)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    // An empty argument is quoted too: it must appear as "" or it would vanish from the command
    // line.
    bool quote = argument.isEmpty();
    for (const QChar c : argument)
        quote = quote || reserved.contains(c);
    QString out;
    for (const QChar c : argument) {
        if (quote
            && (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$')
                || c == QLatin1Char('\\')))
            out += QLatin1Char('\\');
        out += c;
        // A single % would start a field code in Exec, so /opt/a b%1 comes out as "/opt/a b%%1".
        if (c == QLatin1Char('%'))
            out += QLatin1Char('%');
    }
    return quote ? QLatin1Char('"') + out + QLatin1Char('"') : out;
}

// The string escapes of a key file value, applied over the Exec quoting: \\, \n, \t, \r.
QString valueEscaped(const QString &value)
{
    QString out;
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\t':
            out += QLatin1String("\\t");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace

QString AutostartEntry::path()
{
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty() || QDir::isRelativePath(config))
        config = QDir::home().filePath(QStringLiteral(".config"));
    return QDir(config).filePath(QStringLiteral("autostart/belvane.desktop"));
}

QString AutostartEntry::execLine(const QString &program, const QString &dataDir)
{
    // The order matters: escaping runs over the finished quoting, so the backslashes added there
    // are doubled. A folder /a$b becomes "/a\$b" and then "/a\\$b" in the file.
    return valueEscaped(execArgument(program) + QStringLiteral(" --data-dir ")
                        + execArgument(dataDir) + QStringLiteral(" --minimized"));
}

bool AutostartEntry::isEnabled() const
{
    return QFileInfo::exists(path());
}

bool AutostartEntry::enable(const QString &program, const QString &dataDir)
{
    m_error.clear();
    const QString file = path();
    const auto fail = [this, &file](const QString &why) {
        m_error = tr("Oturum açılışında başlatma ayarlanamadı: %1\n%2").arg(file, why);
        return false;
    };
    if (!QDir().mkpath(QFileInfo(file).absolutePath()))
        return fail(tr("Klasör oluşturulamadı."));
    // Both paths are made absolute because the session may start the program from another working
    // directory. The two-argument arg() fills both places in one pass, so a %1 inside a path is
    // not taken for a placeholder.
    const QString text =
        QStringLiteral("[Desktop Entry]\n"
                       "Type=Application\n"
                       "Name=Belvane\n"
                       "Comment=%1\n"
                       "Exec=%2\n"
                       "Icon=belvane\n"
                       "Terminal=false\n"
                       "X-GNOME-Autostart-enabled=true\n")
            .arg(tr("Okul zilini oturum açılınca bildirim alanında başlatır"),
                 execLine(QFileInfo(program).absoluteFilePath(), QDir(dataDir).absolutePath()));
    // The text goes to a temporary file that replaces the entry only on commit(), so a failed
    // write leaves an older entry as it was.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return fail(out.errorString());
    const QByteArray bytes = text.toUtf8();
    if (out.write(bytes) != bytes.size() || !out.commit())
        return fail(out.errorString());
    return true;
}

bool AutostartEntry::disable()
{
    m_error.clear();
    const QString file = path();
    // exists() follows links and is false for a link whose target is gone; the second test lets
    // such a link be removed as well.
    if (!QFileInfo::exists(file) && !QFileInfo(file).isSymLink())
        return true;
    QFile entry(file);
    if (!entry.remove()) {
        m_error =
            tr("Oturum açılışında başlatma kaldırılamadı: %1\n%2").arg(file, entry.errorString());
        return false;
    }
    return true;
}

QString AutostartEntry::errorString() const
{
    return m_error;
}

} // namespace bell
