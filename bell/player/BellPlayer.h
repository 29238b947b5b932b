#pragma once

#include "player/MediaDevice.h"

#include <QCoreApplication>
#include <QString>

#include <memory>

namespace bell {

// Plays one bell at a time: each bell cuts off the one before. A bell whose file cannot be played
// rings the fallback file given with it (the bundled bell of its type) instead.
class BellPlayer
{
    Q_DECLARE_TR_FUNCTIONS(bell::BellPlayer)

public:
    explicit BellPlayer(std::unique_ptr<MediaDevice> device);
    ~BellPlayer();

    // Plays fileName from its start for durationMs and returns while it sounds. Returns false when
    // the file cannot be opened; errorString() then holds the media system's text (or names the
    // missing file) and nothing plays.
    // With a fallbackFile, a file that cannot be opened is replaced by it: the call succeeds and
    // fallbackReason() says why the bell's own file did not play. Nothing plays while a drill
    // holds the speaker: false, and heldByDrill() is true.
    bool playBell(const QString &fileName, qint64 durationMs, const QString &fallbackFile = {});
    QString fallbackReason() const;
    bool heldByDrill() const;
    // "Müziği Durdur": stops whatever sounds (a bell, music, a ceremony), but a drill.
    void stopMusic();
    // Decodes the file ahead as a bell of durationMs plays it; false with the reason.
    bool checkFile(const QString &fileName, qint64 durationMs, QString &why);
    // The sound desk behind the device, for the other sounds of the day; null without one.
    SoundDesk *desk();
    // The desk's id of the bell playBell() started last; 0 without a desk.
    quint64 soundId() const;
    bool isPlaying() const;
    QString errorString() const;

    // The volume (0-100 %) and the audio output id (empty: the default) of the next bells.
    void setVolume(int percent);
    void setOutputId(const QByteArray &id);
    // After a playBell() that played: a note for the ring history when the chosen output was gone
    // and the bell went to the default output, or when the volume is 0; empty otherwise.
    QString warningString() const;

    // The note for a bell that went to the default output, in the user's language.
    static QString defaultOutputWarning();
    // The note for a bell played at volume 0.
    static QString mutedWarning();
    // Why a bell was not played: a drill held the speaker.
    static QString drillText();

private:
    std::unique_ptr<MediaDevice> m_device;
    QString m_error;
    QString m_warning;
    QString m_fallbackReason;
    bool m_heldByDrill = false;
    int m_volume = 100;
};

// The media device of the program: the sound desk on a Qt audio sink (DeskMediaDevice).
std::unique_ptr<MediaDevice> createQtMediaDevice();

} // namespace bell
