/*
 * Keeps decoded sounds in a list ordered by last use, with m_bytes as their running total. get()
 * returns a kept sound if it is long enough and the file's size and time still match; otherwise it
 * decodes, stores the result when it fits and drops entries from the back until the total is
 * within the limit.
 */
#include "player/PcmCache.h"

#include "player/SoundDecoder.h"

#include <QFileInfo>

#include <algorithm>

namespace bell {

PcmCache::PcmCache(qint64 maxBytes)
    : m_maxBytes(maxBytes)
{
}

std::shared_ptr<const PcmSound> PcmCache::get(const QString &fileName, qint64 maxMs, QString &why)
{
    const QFileInfo info(fileName);
    const QString path = info.absoluteFilePath();
    // A kept start of 10000 ms serves a request for 5000, but not one for 12000 or for 0, the
    // whole file.
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        const Entry &entry = m_entries.at(i);
        // A whole sound, or a longer start of it, serves a shorter one.
        if (entry.path != path || (entry.maxMs != 0 && (maxMs == 0 || entry.maxMs < maxMs)))
            continue;
        if (info.isFile() && entry.size == info.size() && entry.modified == info.lastModified()) {
            m_entries.move(i, 0);
            // After the move entry may refer to another element, so the sound is read from the
            // front.
            return m_entries.constFirst().sound;
        }
        m_bytes -= entry.sound->samples.size();
        m_entries.removeAt(i);
        break;
    }
    auto sound = std::make_shared<PcmSound>();
    if (!SoundDecoder::decode(fileName, maxMs, *sound, why))
        return nullptr;
    if (fits(sound->frames())) {
        m_entries.prepend({path, maxMs, info.size(), info.lastModified(), sound});
        m_bytes += sound->samples.size();
        shrinkTo(m_maxBytes);
    }
    return sound;
}

bool PcmCache::fits(qint64 frames) const
{
    // One sound may take up to half the limit: with the default 12 MiB that is 6291456 / 4 =
    // 1572864 frames, about 32.8 s.
    return frames * PcmFormat::BytesPerFrame <= m_maxBytes / 2;
}

void PcmCache::shrinkTo(qint64 maxBytes)
{
    // A sound in use stays alive through its own pointer after it leaves the cache.
    while (m_bytes > maxBytes && !m_entries.isEmpty()) {
        m_bytes -= m_entries.constLast().sound->samples.size();
        m_entries.removeLast();
    }
}

bool PcmCache::holds(const QString &fileName) const
{
    const QString path = QFileInfo(fileName).absoluteFilePath();
    return std::any_of(m_entries.cbegin(), m_entries.cend(),
                       [&](const Entry &entry) { return entry.path == path; });
}

qint64 PcmCache::bytes() const
{
    return m_bytes;
}

int PcmCache::count() const
{
    return int(m_entries.size());
}

void PcmCache::clear()
{
    m_entries.clear();
    m_bytes = 0;
}

} // namespace bell
