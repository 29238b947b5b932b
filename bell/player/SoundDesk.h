#pragma once

#include "player/PcmCache.h"
#include "player/QtSoundConverter.h"
#include "player/SignalTones.h"
#include "player/SoundRequest.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace bell {

class SoundDecoder;
class SoundOutput;

// The one owner of the speaker: every sound of the school day is a SoundRequest played here, one
// at a time, by its kind's priority (SoundKind). A higher kind takes the output (a drill, or a
// bell over music, cuts at once; anything else fades out in FadeMs); a lower or equal one waits
// and plays right after; a bell asked for during a drill is not played. A request may play
// quieter than the desk's volume, and may have to be over by a deadline, faded out by then.
// Files are decoded ahead
// into PCM and kept (PcmCache); music and sounds too long to keep are read block by block while
// they play. Time on the desk is counted in frames handed to the output, so a test that pulls
// the output drives it exactly.
class SoundDesk : public QObject
{
    Q_OBJECT

public:
    static constexpr int FadeMs = 300;
    // Music starts no sooner than this after a bell ends, so the two never share a second.
    static constexpr int MusicAfterBellMs = 1000;
    // The output is closed after this long without a sound, so that an idle desk costs nothing.
    static constexpr int IdleStopMs = 2000;

    enum class Outcome {
        Played,  // to its end
        Stopped, // by hand; Report::playedMs says after how long
        Cut,     // a higher kind took the output, its caller took it back, or its time ran out
        NotPlayedDrill, // a bell asked for while a drill sounded
        Failed,         // could not be played; Report::reason says why
    };
    struct Report
    {
        quint64 id = 0;
        SoundKind kind = SoundKind::Bell;
        QString label;
        Outcome outcome = Outcome::Played;
        qint64 playedMs = 0;
        // From the request to its first frame.
        qint64 waitedMs = 0;
        QString reason;
        // Set when the fallback file played in place of a file that could not be played: why.
        QString fallbackReason;
    };
    // What play() decided at once.
    struct Ticket
    {
        quint64 id = 0;
        bool accepted = false; // sounding or waiting; its Report follows when it ends
        bool waiting = false;  // behind a sound of the same or a higher kind
        bool refusedForDrill = false;
        QString error; // why it was not accepted
        QString fallbackReason;
    };

    explicit SoundDesk(std::unique_ptr<SoundOutput> output, QObject *parent = nullptr);
    ~SoundDesk() override;

    // Plays the request's steps in order. A file step that cannot be played is replaced by
    // fallbackFile when one is given (the bundled bell of the type); otherwise nothing plays and
    // the ticket says why. Every request gets one finished() report, accepted or not.
    Ticket play(const SoundRequest &request, const QString &fallbackFile = {});
    // Takes a request back, sounding or waiting (reported as Cut).
    void cancel(quint64 id);
    // "Müziği Durdur": stops what sounds, unless it is a drill, and the music waiting.
    void stopByHand();
    // A drill's own stop.
    void stopDrill();

    bool isActive(quint64 id) const;
    std::optional<SoundKind> soundingKind() const;
    // Decodes the file ahead as a sound of at most maxMs (0: whole) would be played; false with
    // the reason when it cannot be played. A file only Qt's decoders read is converted in the
    // background first: false meanwhile (isDecodingAhead), and decodedAhead() when it ends.
    bool check(const QString &fileName, qint64 maxMs, QString &why);
    // The file is being converted by Qt's decoders: it cannot be played yet, nor is it known
    // to be unplayable.
    bool isDecodingAhead(const QString &fileName) const;

    void setVolume(int percent);
    void setOutputId(const QByteArray &id);
    bool usedDefaultOutput() const;
    const PcmCache &cache() const;

    // The PCM stream the output pulls; it never runs dry.
    QIODevice *stream();

signals:
    void finished(const bell::SoundDesk::Report &report);
    // A file that was being converted by Qt's decoders is ready or refused: check it again.
    void decodedAhead(const QString &fileName);

private:
    struct Segment
    {
        enum class Source { Pcm, Tone, Silence, Stream };
        Source source = Source::Silence;
        std::shared_ptr<const PcmSound> pcm;
        std::shared_ptr<SoundDecoder> decoder;
        SignalTones::Tone tone = SignalTones::Tone::Siren;
        qint64 frames = -1; // -1: to the sound's end
        qint64 position = 0;
    };
    struct Playing
    {
        quint64 id = 0;
        SoundKind kind = SoundKind::Bell;
        QString label;
        QList<Segment> segments;
        qsizetype index = 0;
        qint64 requestedAt = 0;
        qint64 startedAt = -1;
        qint64 played = 0;
        qint64 fadeLeft = -1;
        int volumePercent = 100;
        // The frame by which it has faded out; -1: none.
        qint64 deadline = -1;
        QString fallbackReason;
    };

    bool prepareFile(const QString &fileName, int seconds, bool stream, Segment &segment,
                     QString &why);
    bool prepare(const SoundRequest &request, const QString &fallbackFile, Playing &playing,
                 QString &why);
    void enqueue(Playing playing);
    void startNext();
    // Drops what waits past its deadline.
    void dropExpired();
    // Starts the fade of the sounding request when its deadline nears; returns how many frames
    // may be produced before anything more must be decided.
    qint64 framesBeforeFade(qint64 maxFrames);
    double gainOf(const Playing &playing) const;
    bool outputReady();
    qint64 produce(char *data, qint64 maxBytes);
    qint64 produceFrom(Playing &playing, qint16 *out, qint64 maxFrames);
    void finish(const Playing &playing, Outcome outcome, const QString &reason = {});
    void report(const Report &report);
    void stopWhenIdle();

    std::unique_ptr<SoundOutput> m_output;
    std::unique_ptr<QIODevice> m_stream;
    PcmCache m_cache;
    QtSoundConverter m_converter;
    std::optional<Playing> m_current;
    // Highest kind first, in order of asking within a kind.
    QList<Playing> m_waiting;
    quint64 m_lastId = 0;
    // Frames handed to the output since the desk was made: the desk's clock.
    qint64 m_frame = 0;
    qint64 m_idleFrames = 0;
    std::optional<qint64> m_lastBellEnd;
    bool m_stopQueued = false;
    int m_volume = 100;
};

} // namespace bell

Q_DECLARE_METATYPE(bell::SoundDesk::Report)
