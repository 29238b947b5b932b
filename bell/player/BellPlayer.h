#pragma once

#include "player/MediaDevice.h"

#include <QCoreApplication>
#include <QString>

#include <memory>

namespace bell {

// Plays one bell at a time: each bell cuts off the one before and opens its file anew.
class BellPlayer
{
    Q_DECLARE_TR_FUNCTIONS(bell::BellPlayer)

public:
    explicit BellPlayer(std::unique_ptr<MediaDevice> device);
    ~BellPlayer();

    // Plays fileName from its start for durationMs and returns while it sounds. Returns false when
    // the file cannot be opened; errorString() then holds the media system's text (or names the
    // missing file) and nothing plays.
    bool playBell(const QString &fileName, qint64 durationMs);
    // Stops the bell if one is sounding; otherwise does nothing.
    void stopMusic();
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

private:
    std::unique_ptr<MediaDevice> m_device;
    QString m_error;
    QString m_warning;
    int m_volume = 100;
};

// The media device of the program: Qt Multimedia on the default audio output.
std::unique_ptr<MediaDevice> createQtMediaDevice();

} // namespace bell
