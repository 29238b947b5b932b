#pragma once

#include "core/ring/RingRecord.h"
#include "player/SoundDesk.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

namespace bell {

class BellService;
class Clock;
class SpeechAhead;

// An announcement made by hand: a typed text spoken now, or a clip (a file) played. Each goes
// to the sound desk as an announcement, so a bell, a ceremony or a drill sounding goes first
// and it plays right after; each writes one history row when it ends ('CALDI', 'HATA' or
// 'DURDURULDU', MESAJ "ANONS: " and the text or the clip's name).
class AnnouncementPlayer : public QObject
{
    Q_OBJECT

public:
    AnnouncementPlayer(const Clock &clock, SpeechAhead &speech, BellService &service,
                       QObject *parent = nullptr);

    // The desk the announcements play on; without one nothing can be announced.
    void setDesk(SoundDesk *desk);
    // The text is rendered first (off the GUI thread, reused when rendered before), then
    // played. False, with why, when it cannot even be asked (an empty text, no speaker).
    bool speak(const QString &text, QString &why);
    bool playClip(const QString &path, QString &why);
    // Announcements asked and not ended yet.
    int pending() const;

    // MESAJ of an announcement's row: "ANONS: <what>".
    static QString label(const QString &what);
    // The words of the history row and the window for each way it ended.
    static QString stoppedText(qint64 playedMs);
    static QString cutText();

signals:
    // What the last announcement is doing now, in Turkish, for the window.
    void stateChanged(const QString &state);
    // One announcement ended: played whole, or not, with the reason.
    void ended(bool played, const QString &what, const QString &message);

private:
    struct Asked
    {
        QString what;
        QString file;
        QDateTime askedAt;
    };

    void rendered(const QString &text, const QString &path, const QString &error);
    void play(const Asked &asked);
    void deskFinished(const SoundDesk::Report &report);
    void end(const Asked &asked, RingResult result, const QString &why);

    const Clock &m_clock;
    SpeechAhead &m_speech;
    BellService &m_service;
    QPointer<SoundDesk> m_desk;
    // Texts waiting for their rendering, in order of asking.
    QList<Asked> m_rendering;
    QHash<quint64, Asked> m_playing;
};

} // namespace bell
