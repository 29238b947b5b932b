#pragma once

#include "player/SoundRequest.h"

#include <QFileSystemWatcher>
#include <QHash>
#include <QObject>
#include <QRandomGenerator>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace bell {

// The break music's tracks: the folder's playable files (a known extension and a header that
// matches it), in shuffled order, each played once before any plays again. A file that cannot
// be played leaves the rotation and is told once: one log line and one skipped() signal. The
// folder is read again whenever it changes; a file added plays in the round under way.
class MusicPlaylist : public QObject
{
    Q_OBJECT

public:
    explicit MusicPlaylist(QObject *parent = nullptr);

    // Reads the folder; an empty one stops the music.
    void setFolder(const QString &folder);
    QString folder() const;
    // The playable files, by name.
    QStringList files() const;

    // The next track as a request for the speaker; empty when the folder holds nothing to play.
    std::optional<SoundRequest> next();
    // The speaker could not play a track: it is told once and played no more while the file
    // stays as it is.
    void refuse(const QString &path, const QString &why);

    // For a fixed order in tests.
    void setSeed(quint32 seed);

    // The Turkish sentence told once for a skipped file.
    static QString skippedText(const QString &fileName, const QString &why);

signals:
    // A file was skipped (told once per file), or the folder could not be read.
    void skipped(const QString &message);

private:
    void rescan();
    void tell(const QString &key, const QString &message);
    QString signature(const QString &path) const;

    QString m_folder;
    QFileSystemWatcher m_watcher;
    QRandomGenerator m_random;
    // Playable paths, by name.
    QStringList m_files;
    // What is left of the round under way, in playing order.
    QStringList m_round;
    // What the round under way has played.
    QSet<QString> m_played;
    QString m_last;
    // Files the speaker refused, by path, with their size and time at that moment: a file
    // written again is tried again.
    QHash<QString, QString> m_refused;
    // What was told, so that nothing is told twice.
    QSet<QString> m_told;
};

} // namespace bell
