/*
 * Manages the desktop files that start one data folder with the session. The folder's absolute
 * path is the key to everything: its hash names the entry file, and its quoted form at the end of
 * an Exec line tells whether the older shared entry belongs to it. enable() writes the new entry
 * before it removes the older one, disable() removes both, and isEnabled() accepts either. Text
 * for an Exec line passes through two layers, first the argument quoting and then the key file
 * escapes.
 */
#include "core/desktop/AutostartEntry.h"

#include "files/WholeFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace bell {

namespace {

// Desktop Entry Exec quoting: an argument with a reserved character is put in double quotes,
// inside which ", `, $ and \ are escaped with a backslash; a literal % is written %%.
QString execArgument(const QString &argument)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    // An empty argument has to be quoted, or it would vanish from the command line.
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
        // Doubled with or without quotes, because % is not among the reserved characters: /srv/50%
        // becomes /srv/50%%, and /srv/okul 50% becomes "/srv/okul 50%%".
        if (c == QLatin1Char('%'))
            out += QLatin1Char('%');
    }
    return quote ? QLatin1Char('"') + out + QLatin1Char('"') : out;
}

// The string escapes of a key file value, applied over the Exec quoting: \\, \n, \t, \r.
QString valueEscaped(const QString &value)
{
    // A $ in a path leaves execArgument() as \$ and leaves here as \\$. A reader undoes the layers
    // in the opposite order, so the two must not be swapped.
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

QString autostartFolder()
{
    // The XDG base directory rules tell programs to ignore a relative path here, so it is treated
    // like an unset one.
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty() || QDir::isRelativePath(config))
        config = QDir::home().filePath(QStringLiteral(".config"));
    return QDir(config).filePath(QStringLiteral("autostart"));
}

QString absoluteFolder(const QString &dataDir)
{
    // Gives one spelling per path, so that /srv/okul/ and /srv/x/../okul share one entry. Symbolic
    // links are not resolved: a folder reached through a link has a different entry.
    return QDir::cleanPath(QDir(dataDir).absolutePath());
}

// What an Exec line of ours ends with when it starts the folder.
QString execTail(const QString &dataDir)
{
    // The program is left out, so an entry still matches after the program has moved. Escaping
    // works character by character, so this piece equals the end of a fully escaped execLine() for
    // the same folder.
    return valueEscaped(QStringLiteral(" --data-dir ") + execArgument(absoluteFolder(dataDir))
                        + QStringLiteral(" --minimized"));
}

QString olderEntryPath()
{
    return QDir(autostartFolder()).filePath(QStringLiteral("belvane.desktop"));
}

} // namespace

AutostartEntry::AutostartEntry(const QString &dataDir)
    : m_dataDir(absoluteFolder(dataDir))
{
}

QString AutostartEntry::path(const QString &dataDir)
{
    // A short hash names the folder in a file name whatever characters its path holds.
    const QByteArray hash =
        QCryptographicHash::hash(absoluteFolder(dataDir).toUtf8(), QCryptographicHash::Sha256)
            .toHex()
            .left(16);
    // isEnabled() and disable() find the entry by this name alone. A change to the hash, its
    // length or the pattern would leave entries already written unseen and still starting.
    return QDir(autostartFolder())
        .filePath(QStringLiteral("belvane-%1.desktop").arg(QString::fromLatin1(hash)));
}

QString AutostartEntry::execLine(const QString &program, const QString &dataDir)
{
    // The folder is written as given, so callers pass an absolute one, as enable() does with
    // m_dataDir; otherwise execTail() would not match the line.
    return valueEscaped(execArgument(program) + QStringLiteral(" --data-dir ")
                        + execArgument(dataDir) + QStringLiteral(" --minimized"));
}

bool AutostartEntry::olderEntryIsOurs() const
{
    QFile file(olderEntryPath());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QString tail = execTail(m_dataDir);
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        // The first Exec line decides. Trimming drops a trailing carriage return that would spoil
        // the comparison.
        if (line.startsWith(QLatin1String("Exec=")))
            return line.trimmed().endsWith(tail);
    }
    return false;
}

bool AutostartEntry::isEnabled() const
{
    return QFileInfo::exists(path(m_dataDir)) || olderEntryIsOurs();
}

bool AutostartEntry::enable(const QString &program)
{
    m_error.clear();
    const QString file = path(m_dataDir);
    const auto fail = [this, &file](const QString &why) {
        m_error = tr("Oturum açılışında başlatma ayarlanamadı: %1\n%2").arg(file, why);
        return false;
    };
    if (!QDir().mkpath(QFileInfo(file).absolutePath()))
        return fail(tr("Klasör oluşturulamadı."));
    // The three values go in with a single arg() call, so a %1 inside a folder name is not taken
    // for a placeholder.
    const QString text =
        QStringLiteral("[Desktop Entry]\n"
                       "Type=Application\n"
                       "Name=%1\n"
                       "Comment=%2\n"
                       "Exec=%3\n"
                       "Icon=belvane\n"
                       "Terminal=false\n"
                       "X-GNOME-Autostart-enabled=true\n")
            .arg(valueEscaped(tr("Belvane (%1)").arg(QDir(m_dataDir).dirName())),
                 valueEscaped(tr("Okul zilini oturum açılınca bildirim alanında başlatır: %1")
                                  .arg(m_dataDir)),
                 execLine(QFileInfo(program).absoluteFilePath(), m_dataDir));
    // Written first, so that a failed write leaves the older entry in place and the folder still
    // starts.
    QString reason;
    if (!files::WholeFile::write(file, text.toUtf8(), &reason))
        return fail(reason);
    // The older entry of this folder would start it a second time.
    if (olderEntryIsOurs() && !QFile::remove(olderEntryPath()))
        return fail(tr("Eski başlatma kaydı silinemedi: %1").arg(olderEntryPath()));
    return true;
}

bool AutostartEntry::disable()
{
    m_error.clear();
    QStringList files{path(m_dataDir)};
    if (olderEntryIsOurs())
        files << olderEntryPath();
    for (const QString &file : std::as_const(files)) {
        // exists() follows links and reports false for a dangling one, so the link itself is
        // checked too and gets removed.
        if (!QFileInfo::exists(file) && !QFileInfo(file).isSymLink())
            continue;
        QFile entry(file);
        if (!entry.remove()) {
            m_error = tr("Oturum açılışında başlatma kaldırılamadı: %1\n%2")
                          .arg(file, entry.errorString());
            return false;
        }
    }
    return true;
}

QString AutostartEntry::errorString() const
{
    return m_error;
}

} // namespace bell
