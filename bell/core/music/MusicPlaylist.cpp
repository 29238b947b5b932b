/*
 * Turns a music folder into an endless shuffled run of sound requests. A rescan rebuilds the list
 * of playable files from disk when the folder is set, when it changes, and when a track is asked
 * for while none is known. Tracks are drawn from the front of the round, which is refilled from
 * that list once empty. The set of played tracks lets a rescan in mid-round tell a new file from
 * one already heard.
 */
#include "core/music/MusicPlaylist.h"

#include "core/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace bell {

namespace {

// What the decoder reads, and how each kind's file begins.
bool headerMatches(const QString &suffix, const QByteArray &head)
{
    // An MP3 begins with an ID3 tag or straight with a frame, whose first eleven bits are set: FF
    // FB passes because FB & E0 is E0, FF 1B does not.
    if (suffix == u"mp3")
        return head.startsWith("ID3")
               || (head.size() >= 2 && quint8(head[0]) == 0xFF && (quint8(head[1]) & 0xE0) == 0xE0);
    if (suffix == u"ogg" || suffix == u"oga" || suffix == u"opus")
        return head.startsWith("OggS");
    if (suffix == u"flac")
        return head.startsWith("fLaC");
    // The four bytes between RIFF and WAVE hold a size and are not checked. This test needs 12
    // bytes, which is what rescan() reads.
    if (suffix == u"wav")
        return head.size() >= 12 && head.startsWith("RIFF") && head.mid(8, 4) == "WAVE";
    return false;
}

// Expects the suffix in lower case, as rescan() passes it.
bool knownSuffix(const QString &suffix)
{
    static const QStringList suffixes{QStringLiteral("mp3"),  QStringLiteral("ogg"),
                                      QStringLiteral("oga"),  QStringLiteral("opus"),
                                      QStringLiteral("flac"), QStringLiteral("wav")};
    return suffixes.contains(suffix);
}

} // namespace

MusicPlaylist::MusicPlaylist(QObject *parent)
    : QObject(parent)
    , m_random(QRandomGenerator::securelySeeded())
{
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &MusicPlaylist::rescan);
}

QString MusicPlaylist::skippedText(const QString &fileName, const QString &why)
{
    return tr("Müzik dosyası çalınamadı, atlanıyor: %1 (%2)").arg(fileName, why);
}

void MusicPlaylist::setSeed(quint32 seed)
{
    m_random.seed(seed);
    m_round.clear();
    m_played.clear();
}

QString MusicPlaylist::folder() const
{
    return m_folder;
}

QStringList MusicPlaylist::files() const
{
    return m_files;
}

void MusicPlaylist::setFolder(const QString &folder)
{
    // removePaths() warns when given an empty list. Refusals and told messages outlive a change of
    // folder, so a refused file stays out when its folder is chosen again.
    if (!m_watcher.directories().isEmpty())
        m_watcher.removePaths(m_watcher.directories());
    m_folder = folder.trimmed();
    m_files.clear();
    m_round.clear();
    m_played.clear();
    m_last.clear();
    rescan();
}

// Size and modification time in milliseconds, such as 2048/1000; a change in either counts as a
// new file.
QString MusicPlaylist::signature(const QString &path) const
{
    const QFileInfo info(path);
    return QString::number(info.size()) + QLatin1Char('/')
           + QString::number(info.lastModified().toMSecsSinceEpoch());
}

// The key is a file's path or the folder itself. It stays silent until rescan() drops it, once the
// folder is found or the file passes the header check again.
void MusicPlaylist::tell(const QString &key, const QString &message)
{
    if (m_told.contains(key))
        return;
    m_told.insert(key);
    qCWarning(lcMusic).noquote() << message;
    emit skipped(message);
}

void MusicPlaylist::rescan()
{
    m_files.clear();
    if (m_folder.isEmpty()) {
        m_round.clear();
        return;
    }
    const QDir dir(m_folder);
    if (!dir.exists()) {
        m_round.clear();
        tell(m_folder, tr("Müzik klasörü bulunamadı: %1").arg(QDir::toNativeSeparators(m_folder)));
        return;
    }
    // A folder made again under the same name is a new one to watch.
    if (!m_watcher.directories().contains(m_folder))
        m_watcher.addPath(m_folder);
    m_told.remove(m_folder);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &entry : entries) {
        const QString suffix = entry.suffix().toLower();
        if (!knownSuffix(suffix))
            continue;
        const QString path = entry.absoluteFilePath();
        const auto refused = m_refused.constFind(path);
        // An unchanged refused file is passed over silently. A changed one is forgotten here and
        // goes through the header check like any other.
        if (refused != m_refused.cend()) {
            if (*refused == signature(path))
                continue;
            m_refused.remove(path);
        }
        // A file that cannot be opened leaves the head empty, which matches no header, so it is
        // told and skipped like a damaged one.
        QFile file(path);
        QByteArray head;
        if (file.open(QIODevice::ReadOnly))
            head = file.read(12);
        if (!headerMatches(suffix, head)) {
            tell(path, skippedText(entry.fileName(), tr("ses dosyası değil ya da bozuk")));
            continue;
        }
        m_told.remove(path);
        m_files.append(path);
    }
    // The round goes on without the files gone; the new ones join it at random places.
    m_round.removeIf([this](const QString &path) { return !m_files.contains(path); });
    // An empty round is left for next() to fill, since it starts from the whole list and clears
    // the played set as well.
    if (m_round.isEmpty())
        return;
    // The upper bound of bounded() is exclusive: with three tracks left it gives 0 to 3, where 3
    // appends at the end.
    for (const QString &path : std::as_const(m_files)) {
        if (!m_round.contains(path) && !m_played.contains(path))
            m_round.insert(m_random.bounded(m_round.size() + 1), path);
    }
}

std::optional<SoundRequest> MusicPlaylist::next()
{
    // A folder that did not exist when it was set is not being watched, so asking again here is
    // how it is noticed once it appears.
    if (m_files.isEmpty())
        rescan();
    if (m_files.isEmpty())
        return std::nullopt;
    // The swap draws from index 1 upwards, so a repeated first track surely moves: with B played
    // last, a shuffle of B, A becomes A, B. A single file has nothing to swap with and repeats.
    if (m_round.isEmpty()) {
        m_played.clear();
        m_round = m_files;
        std::shuffle(m_round.begin(), m_round.end(), m_random);
        // A new round never starts with the track that ended the last one.
        if (m_round.size() > 1 && m_round.first() == m_last)
            m_round.swapItemsAt(0, m_random.bounded(1, int(m_round.size())));
    }
    m_last = m_round.takeFirst();
    m_played.insert(m_last);
    SoundRequest request;
    request.kind = SoundKind::Music;
    request.label = QFileInfo(m_last).fileName();
    request.steps = {SoundStep::ofFile(m_last)};
    return request;
}

// Taken out of both lists, the file cannot come up again in this round or the next. The signature
// recorded here keeps later rescans from adding it back.
void MusicPlaylist::refuse(const QString &path, const QString &why)
{
    m_refused.insert(path, signature(path));
    m_files.removeAll(path);
    m_round.removeAll(path);
    tell(path, skippedText(QFileInfo(path).fileName(), why));
}

} // namespace bell
