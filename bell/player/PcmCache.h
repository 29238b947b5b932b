#pragma once

#include "player/PcmSound.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>

namespace bell {

// Sounds decoded ahead, kept up to a size in bytes; the one used longest ago goes first. A file
// changed on disk since it was decoded is decoded again.
class PcmCache
{
public:
    // Enough for the three bells at 48 kHz stereo, ten seconds each, and a few more sounds.
    static constexpr qint64 DefaultMaxBytes = 12 * 1024 * 1024;

    explicit PcmCache(qint64 maxBytes = DefaultMaxBytes);

    // The file's first maxMs (0: all of it), decoded now unless kept; null with the reason when
    // it cannot be played.
    std::shared_ptr<const PcmSound> get(const QString &fileName, qint64 maxMs, QString &why);
    // Whether the sound would be kept: larger ones are streamed instead.
    bool fits(qint64 frames) const;

    // The file's sound is kept (whole or in part).
    bool holds(const QString &fileName) const;
    qint64 bytes() const;
    int count() const;
    void clear();

private:
    struct Entry
    {
        QString path;
        qint64 maxMs = 0;
        qint64 size = 0;
        QDateTime modified;
        std::shared_ptr<const PcmSound> sound;
    };
    void shrinkTo(qint64 maxBytes);

    qint64 m_maxBytes;
    qint64 m_bytes = 0;
    // Most recently used first.
    QList<Entry> m_entries;
};

} // namespace bell
