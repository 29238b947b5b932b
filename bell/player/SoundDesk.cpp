/*
 * Plays one sound at a time from a queue ordered by kind, and hands the mix to the output as an
 * endless stream. play() turns a request into segments (kept PCM, a streamed file, a tone or
 * silence) and either starts it, cuts or fades the current sound, or lets it wait. The output then
 * pulls through PcmStream into produce(), which starts, renders and ends sounds and fills gaps
 * with silence. Times are counted in m_frame, the number of frames handed out so far, which moves
 * only in produce(). Every sound leaves through finish(), whose report is sent later from the
 * event loop.
 */
#include "player/SoundDesk.h"

#include "player/SoundDecoder.h"
#include "player/SoundOutput.h"

#include <QAudio>
#include <QMetaObject>

#include <algorithm>
#include <cstring>
#include <functional>

namespace bell {

namespace {

// Length of a fade in frames, used both for giving way to a higher kind and for ending at a
// deadline.
constexpr qint64 FadeFrames = PcmFormat::framesForMs(SoundDesk::FadeMs);

// The desk's PCM as a device the output pulls from; it never ends.
class PcmStream final : public QIODevice
{
public:
    explicit PcmStream(std::function<qint64(char *, qint64)> produce)
        : m_produce(std::move(produce))
    {
        // Unbuffered: what the output takes is what it plays next, so a cut is heard at once.
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }
    // Never zero, so that an output that asks before it reads does not take the stream for empty.
    qint64 bytesAvailable() const override
    {
        return QIODevice::bytesAvailable() + 1024 * PcmFormat::BytesPerFrame;
    }

protected:
    qint64 readData(char *data, qint64 maxBytes) override { return m_produce(data, maxBytes); }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    std::function<qint64(char *, qint64)> m_produce;
};

} // namespace

// The stream calls back into this object, so it must not be read after the desk is gone. The
// output is not started here but at the first play().
SoundDesk::SoundDesk(std::unique_ptr<SoundOutput> output, QObject *parent)
    : QObject(parent)
    , m_output(std::move(output))
    , m_stream(std::make_unique<PcmStream>(
          [this](char *data, qint64 maxBytes) { return produce(data, maxBytes); }))
{
    qRegisterMetaType<bell::SoundDesk::Report>();
    connect(&m_converter, &QtSoundConverter::converted, this, &SoundDesk::decodedAhead);
}

SoundDesk::~SoundDesk()
{
    // The output holds a plain pointer to m_stream, so it must let go before the members are
    // destroyed.
    m_output->stop();
}

QIODevice *SoundDesk::stream()
{
    return m_stream.get();
}

// Finds out how a file will be played and fills the segment: from the cache, or through an open
// decoder. Zero or negative seconds mean the whole file. False comes with the reason in why.
bool SoundDesk::prepareFile(const QString &fileName, int seconds, bool stream, Segment &segment,
                            QString &why)
{
    const qint64 maxMs = qint64(std::max(seconds, 0)) * 1000;
    auto decoder = std::make_shared<SoundDecoder>();
    QString readable = fileName;
    if (!decoder->open(fileName)) {
        why = decoder->errorString();
        // What libsndfile does not know, Qt's decoders may: converted ahead in the background,
        // and read from the conversion once it is ready.
        if (!decoder->formatUnknown() || !QtSoundConverter::worthTrying(fileName)
            || m_converter.lookup(fileName, readable, why) != QtSoundConverter::State::Ready)
            return false;
        if (!decoder->open(readable)) {
            why = decoder->errorString();
            return false;
        }
    }
    // -1 means that the segment lasts until its source runs dry.
    segment.frames = maxMs > 0 ? PcmFormat::framesForMs(maxMs) : -1;
    const qint64 declared = decoder->declaredFrames();
    if (!stream) {
        // The whole sound is kept when it fits, so that every length of the same bell finds it.
        qint64 keepMs = -1;
        // A 20 s bell asked for 5 s is kept whole if it fits, and segment.frames still ends it
        // after 5 s. If the whole is too long, or its length unknown, only the asked part is kept;
        // with no length asked, it is streamed.
        if (declared > 0 && m_cache.fits(declared))
            keepMs = 0;
        else if (maxMs > 0 && m_cache.fits(segment.frames))
            keepMs = maxMs;
        if (keepMs >= 0) {
            decoder.reset();
            segment.source = Segment::Source::Pcm;
            segment.pcm = m_cache.get(readable, keepMs, why);
            return segment.pcm != nullptr;
        }
    }
    // Music, and a sound too long to keep, is read while it plays; its first block is read now,
    // so that a file that opens but cannot be decoded is told here.
    qint16 probe[2 * 256];
    if (decoder->read(probe, 256) == 0) {
        why = decoder->errorString().isEmpty() ? tr("Dosyada ses yok") : decoder->errorString();
        return false;
    }
    // The probe has used up the first 256 frames, and the decoder cannot seek; opening again puts
    // it back at the start, or the sound would begin without them.
    if (!decoder->open(readable)) {
        why = decoder->errorString();
        return false;
    }
    segment.source = Segment::Source::Stream;
    segment.decoder = std::move(decoder);
    return true;
}

bool SoundDesk::isDecodingAhead(const QString &fileName) const
{
    return m_converter.isConverting(fileName);
}

// Takes the path a sound other than music would take, so a file that fits is also put through the
// cache here. Milliseconds are rounded up to whole seconds: 1500 becomes 2, while 0 stays 0, the
// whole file.
bool SoundDesk::check(const QString &fileName, qint64 maxMs, QString &why)
{
    Segment segment;
    return prepareFile(fileName, int((maxMs + 999) / 1000), false, segment, why);
}

// Makes one segment for each step, in order. A step that cannot be made, even with the fallback,
// refuses the whole request, so no sound starts and then breaks off at a missing part.
bool SoundDesk::prepare(const SoundRequest &request, const QString &fallbackFile, Playing &playing,
                        QString &why)
{
    for (const SoundStep &step : request.steps) {
        Segment segment;
        switch (step.type) {
        case SoundStep::Type::File: {
            const bool stream = request.kind == SoundKind::Music;
            QString fileWhy;
            if (prepareFile(step.file, step.seconds, stream, segment, fileWhy))
                break;
            QString fallbackWhy;
            if (fallbackFile.isEmpty() || fallbackFile == step.file
                || !prepareFile(fallbackFile, step.seconds, false, segment, fallbackWhy)) {
                // The reason given is that of the file asked for, not of the fallback.
                why = tr("%1 çalınamıyor: %2").arg(step.file, fileWhy);
                return false;
            }
            playing.fallbackReason = tr("%1 çalınamıyor: %2").arg(step.file, fileWhy);
            break;
        }
        case SoundStep::Type::Tone: {
            const std::optional<SignalTones::Tone> tone = SignalTones::byName(step.tone);
            if (!tone) {
                why = tr("Bilinmeyen sinyal: %1").arg(step.tone);
                return false;
            }
            segment.source = Segment::Source::Tone;
            segment.tone = *tone;
            // Unlike a file, a tone or a silence of 0 s has no frames at all, and produceFrom()
            // passes over it.
            segment.frames = PcmFormat::framesForMs(qint64(std::max(step.seconds, 0)) * 1000);
            break;
        }
        case SoundStep::Type::Silence:
            segment.source = Segment::Source::Silence;
            segment.frames = PcmFormat::framesForMs(qint64(std::max(step.seconds, 0)) * 1000);
            break;
        }
        playing.segments.append(std::move(segment));
    }
    return true;
}

// Refused and failed requests get an id and a report too, so a caller can follow each one the same
// way. What can fail is done first: the sound now playing is cut or faded, and the queue changed,
// only after the new one is prepared and the output runs.
SoundDesk::Ticket SoundDesk::play(const SoundRequest &request, const QString &fallbackFile)
{
    Ticket ticket;
    ticket.id = ++m_lastId;
    Playing playing;
    playing.id = ticket.id;
    playing.kind = request.kind;
    playing.label = request.label;
    playing.requestedAt = m_frame;
    playing.volumePercent = std::clamp(request.volumePercent, 0, 100);
    if (request.endsWithinMs > 0)
        playing.deadline = m_frame + PcmFormat::framesForMs(request.endsWithinMs);

    if (request.kind == SoundKind::Bell && soundingKind() == SoundKind::Drill) {
        ticket.refusedForDrill = true;
        ticket.error = tr("Tatbikat sürüyor; zil çalınmadı.");
        finish(playing, Outcome::NotPlayedDrill, ticket.error);
        return ticket;
    }
    QString why;
    if (!prepare(request, fallbackFile, playing, why)) {
        ticket.error = why;
        finish(playing, Outcome::Failed, why);
        return ticket;
    }
    if (!outputReady()) {
        ticket.error = tr("Ses çıkışı açılamadı.");
        finish(playing, Outcome::Failed, ticket.error);
        return ticket;
    }
    ticket.accepted = true;
    ticket.fallbackReason = playing.fallbackReason;

    // A drill's bells are not played after it either: they would read as another signal.
    if (request.kind == SoundKind::Drill) {
        // Walked from the back, so that removing an entry does not shift those still to be looked
        // at.
        for (qsizetype i = m_waiting.size() - 1; i >= 0; --i) {
            if (m_waiting.at(i).kind == SoundKind::Bell) {
                finish(m_waiting.at(i), Outcome::NotPlayedDrill,
                       tr("Tatbikat sürüyor; zil çalınmadı."));
                m_waiting.removeAt(i);
            }
        }
    }

    if (!m_current) {
        // Goes through the queue even when nothing sounds, so that sounds already waiting keep
        // their turn and music its distance from the last bell.
        enqueue(std::move(playing));
        startNext();
        return ticket;
    }
    // Kinds are compared by their enum order, the greater one going first. An equal or lower kind
    // leaves the current sound alone and waits.
    if (request.kind > m_current->kind) {
        const bool atOnce =
            request.kind == SoundKind::Drill
            || (request.kind == SoundKind::Bell && m_current->kind == SoundKind::Music);
        if (atOnce) {
            finish(*m_current, Outcome::Cut);
            m_current.reset();
            enqueue(std::move(playing));
            startNext();
            return ticket;
        }
        // A fade that has already begun goes on; setting it again would make the sound jump back
        // to full volume.
        if (m_current->fadeLeft < 0)
            m_current->fadeLeft = FadeFrames;
    }
    ticket.waiting = true;
    enqueue(std::move(playing));
    return ticket;
}

// Keeps the queue sorted by kind, highest first, and equal kinds in order of arrival: a new 2
// among 3, 2, 2, 1 goes in just before the 1.
void SoundDesk::enqueue(Playing playing)
{
    const auto at = std::find_if(m_waiting.begin(), m_waiting.end(),
                                 [&](const Playing &p) { return p.kind < playing.kind; });
    m_waiting.insert(at, std::move(playing));
}

void SoundDesk::dropExpired()
{
    // Less than a fade's length left is not worth starting.
    for (qsizetype i = m_waiting.size() - 1; i >= 0; --i) {
        const qint64 deadline = m_waiting.at(i).deadline;
        if (deadline >= 0 && deadline - m_frame <= FadeFrames) {
            finish(m_waiting.at(i), Outcome::Cut);
            m_waiting.removeAt(i);
        }
    }
}

// Limits the next piece so that a fade begins on its exact frame, even in the middle of a pull. If
// a fade took 2000 frames and the deadline were 10000, then at frame 7500 it would allow 500
// frames; the next call, at 8000, would start the fade. Needs a current sound.
qint64 SoundDesk::framesBeforeFade(qint64 maxFrames)
{
    if (m_current->deadline < 0 || m_current->fadeLeft >= 0)
        return maxFrames;
    const qint64 fadeFrom = m_current->deadline - FadeFrames;
    if (m_frame < fadeFrom)
        return std::min(maxFrames, fadeFrom - m_frame);
    // At least 1, because 0 means a fade that is over.
    m_current->fadeLeft = std::clamp(m_current->deadline - m_frame, qint64(1), FadeFrames);
    return maxFrames;
}

// The output already applies m_volume to everything, so only the ratio is applied here, and the
// two together give the sound's own volume. A sound cannot be louder than the desk. With the desk
// at 0 the first test always holds, so there is no division by zero.
double SoundDesk::gainOf(const Playing &playing) const
{
    if (playing.volumePercent >= m_volume)
        return 1.0;
    // Both volumes are as the ear hears them, as the output takes its own (QtSoundOutput).
    const auto linear = [](int percent) {
        return double(QAudio::convertVolume(percent / 100.0f, QAudio::LogarithmicVolumeScale,
                                            QAudio::LinearVolumeScale));
    };
    return linear(playing.volumePercent) / linear(m_volume);
}

// Safe to call at any time: it does nothing while a sound is playing. produce() calls it before
// each piece, which is how music held back here gets its start later.
void SoundDesk::startNext()
{
    dropExpired();
    if (m_current || m_waiting.isEmpty())
        return;
    // Music keeps its distance from the bell before it.
    if (m_waiting.constFirst().kind == SoundKind::Music && m_lastBellEnd
        && m_frame < *m_lastBellEnd + PcmFormat::framesForMs(MusicAfterBellMs))
        return;
    m_current = m_waiting.takeFirst();
    // From here on the wait is over; finish() measures it up to this frame.
    m_current->startedAt = m_frame;
}

// Clearing the idle count also disarms a stopWhenIdle() that is already queued, which would
// otherwise stop the output under the new sound.
bool SoundDesk::outputReady()
{
    m_idleFrames = 0;
    return m_output->isStarted() || m_output->start(m_stream.get());
}

// Ends the sound at once, without a fade. An id that is neither playing nor waiting is ignored.
void SoundDesk::cancel(quint64 id)
{
    if (m_current && m_current->id == id) {
        finish(*m_current, Outcome::Cut);
        m_current.reset();
        startNext();
        return;
    }
    for (qsizetype i = 0; i < m_waiting.size(); ++i) {
        if (m_waiting.at(i).id == id) {
            finish(m_waiting.at(i), Outcome::Cut);
            m_waiting.removeAt(i);
            return;
        }
    }
}

// Waiting music goes first, or startNext() would begin it right after the stop. Waiting bells stay
// and may start now; a drill goes on and is ended only by stopDrill() or cancel().
void SoundDesk::stopByHand()
{
    for (qsizetype i = m_waiting.size() - 1; i >= 0; --i) {
        if (m_waiting.at(i).kind == SoundKind::Music) {
            finish(m_waiting.at(i), Outcome::Stopped);
            m_waiting.removeAt(i);
        }
    }
    if (m_current && m_current->kind != SoundKind::Drill) {
        finish(*m_current, Outcome::Stopped);
        m_current.reset();
        startNext();
    }
}

// Touches only the drill that sounds; another one waiting behind it stays in the queue and may
// start at once.
void SoundDesk::stopDrill()
{
    if (m_current && m_current->kind == SoundKind::Drill) {
        finish(*m_current, Outcome::Stopped);
        m_current.reset();
        startNext();
    }
}

// Turns false as soon as the sound is taken off, which is before finished() is emitted for it.
bool SoundDesk::isActive(quint64 id) const
{
    return (m_current && m_current->id == id)
           || std::any_of(m_waiting.cbegin(), m_waiting.cend(),
                          [id](const Playing &p) { return p.id == id; });
}

std::optional<SoundKind> SoundDesk::soundingKind() const
{
    if (m_current)
        return m_current->kind;
    return std::nullopt;
}

// Fills all whole frames asked for, with silence where no sound plays, so the output does not run
// dry and m_frame keeps moving. One pull may hold the end of one sound and the start of the next.
qint64 SoundDesk::produce(char *data, qint64 maxBytes)
{
    const qint64 frames = maxBytes / PcmFormat::BytesPerFrame;
    auto *out = reinterpret_cast<qint16 *>(data);
    qint64 done = 0;
    while (done < frames) {
        startNext();
        if (!m_current) {
            // If the distance ends in 300 frames and 1024 are wanted, 300 are silent; the next
            // round starts the music and takes the other 724 from it.
            qint64 silent = frames - done;
            // Music waiting for its distance from a bell starts on the frame it may.
            if (!m_waiting.isEmpty() && m_lastBellEnd)
                silent =
                    std::clamp(*m_lastBellEnd + PcmFormat::framesForMs(MusicAfterBellMs) - m_frame,
                               qint64(1), silent);
            std::memset(out + done * 2, 0, std::size_t(silent * PcmFormat::BytesPerFrame));
            done += silent;
            m_frame += silent;
            // A wait for the distance from a bell is not idleness, so the output is not stopped
            // during it.
            if (m_waiting.isEmpty())
                m_idleFrames += silent;
            continue;
        }
        m_idleFrames = 0;
        const qint64 got = produceFrom(*m_current, out + done * 2, framesBeforeFade(frames - done));
        done += got;
        // Moved before finish(), which takes m_frame as the end of a bell.
        m_frame += got;
        // A finished fade is looked at first, so a sound whose fade and last segment end together
        // counts as cut.
        if (m_current->fadeLeft == 0) {
            finish(*m_current, Outcome::Cut);
            m_current.reset();
        } else if (m_current->index >= m_current->segments.size()) {
            finish(*m_current, Outcome::Played);
            m_current.reset();
        }
    }
    if (m_idleFrames >= PcmFormat::framesForMs(IdleStopMs) && !m_stopQueued) {
        // The output is not stopped from inside its own read.
        m_stopQueued = true;
        QMetaObject::invokeMethod(this, &SoundDesk::stopWhenIdle, Qt::QueuedConnection);
    }
    return done * PcmFormat::BytesPerFrame;
}

// Writes the sound's next frames, crossing from segment to segment without a gap. It returns less
// than maxFrames only when the segments or the fade have ended, so produce() cannot loop without
// progress.
qint64 SoundDesk::produceFrom(Playing &playing, qint16 *out, qint64 maxFrames)
{
    qint64 written = 0;
    // Worked out anew for each piece, so a change of the desk's volume is followed in the middle
    // of a sound.
    const double gain = gainOf(playing);
    while (written < maxFrames && playing.index < playing.segments.size()
           && playing.fadeLeft != 0) {
        Segment &segment = playing.segments[playing.index];
        qint64 want = maxFrames - written;
        // A piece ends at whichever comes first: the room in out, the end of the segment or the
        // end of the fade.
        if (segment.frames >= 0)
            want = std::min(want, segment.frames - segment.position);
        if (playing.fadeLeft > 0)
            want = std::min(want, playing.fadeLeft);
        qint16 *to = out + written * 2;
        qint64 got = 0;
        switch (segment.source) {
        case Segment::Source::Pcm:
            // The kept sound may be shorter than the length asked for; got then falls below want
            // and the segment ends there.
            got = std::clamp(segment.pcm->frames() - segment.position, qint64(0), want);
            std::memcpy(to, segment.pcm->data() + segment.position * 2,
                        std::size_t(got * PcmFormat::BytesPerFrame));
            break;
        case Segment::Source::Stream:
            got = segment.decoder->read(to, want);
            break;
        case Segment::Source::Tone:
            for (qint64 i = 0; i < want; ++i)
                to[i * 2] = to[i * 2 + 1] = SignalTones::sample(segment.tone, segment.position + i);
            got = want;
            break;
        case Segment::Source::Silence:
            std::memset(to, 0, std::size_t(want * PcmFormat::BytesPerFrame));
            got = want;
            break;
        }
        if (gain < 1.0) {
            for (qint64 i = 0; i < got * 2; ++i)
                to[i] = qint16(to[i] * gain);
        }
        // The fade belongs to the sound and not to a segment, so it runs on across their border.
        // It falls in a straight line from the full value: with a quarter of FadeFrames left, the
        // gain is 0.25.
        if (playing.fadeLeft > 0) {
            for (qint64 i = 0; i < got; ++i) {
                const double gain = double(playing.fadeLeft - i) / double(FadeFrames);
                to[i * 2] = qint16(to[i * 2] * gain);
                to[i * 2 + 1] = qint16(to[i * 2 + 1] * gain);
            }
            playing.fadeLeft -= got;
        }
        segment.position += got;
        written += got;
        playing.played += got;
        // For a segment without a length, a short read is the only sign of its end.
        if (got < want || (segment.frames >= 0 && segment.position >= segment.frames)) {
            // The decoder is let go as soon as its part ends.
            segment.decoder.reset();
            segment.pcm.reset();
            ++playing.index;
        }
    }
    return written;
}

// Only reports; the caller removes the sound afterwards. It must be called before that, since
// playing is mostly a reference into m_current or m_waiting.
void SoundDesk::finish(const Playing &playing, Outcome outcome, const QString &reason)
{
    Report result;
    result.id = playing.id;
    result.kind = playing.kind;
    result.label = playing.label;
    result.outcome = outcome;
    result.playedMs = PcmFormat::msForFrames(playing.played);
    // A sound that never started has waited until now.
    result.waitedMs = playing.startedAt >= 0
                          ? PcmFormat::msForFrames(playing.startedAt - playing.requestedAt)
                          : PcmFormat::msForFrames(m_frame - playing.requestedAt);
    result.reason = reason;
    result.fallbackReason = playing.fallbackReason;
    // A bell dropped from the queue was not heard, so it does not hold back the music.
    if (playing.kind == SoundKind::Bell && playing.startedAt >= 0)
        m_lastBellEnd = m_frame;
    report(result);
}

void SoundDesk::report(const Report &result)
{
    // Told from the event loop: a receiver may ask for the next sound, and the output's read
    // must not be re-entered.
    QMetaObject::invokeMethod(
        this, [this, result] { emit finished(result); }, Qt::QueuedConnection);
}

// Runs from the event loop, some time after produce() asked for it, so everything is tested again:
// a sound may have come in between. The flag is cleared first, so that a later idle spell can
// queue another call.
void SoundDesk::stopWhenIdle()
{
    m_stopQueued = false;
    if (!m_current && m_waiting.isEmpty() && m_idleFrames >= PcmFormat::framesForMs(IdleStopMs))
        m_output->stop();
}

// Sounds with a lower volume of their own keep it, as gainOf() takes its ratio from the new value.
void SoundDesk::setVolume(int percent)
{
    m_volume = std::clamp(percent, 0, 100);
    m_output->setVolume(m_volume);
}

// QtSoundOutput looks at the id only in start(), so a running output stays on its device until it
// is stopped and started again.
void SoundDesk::setOutputId(const QByteArray &id)
{
    m_output->setOutputId(id);
}

bool SoundDesk::usedDefaultOutput() const
{
    return m_output->usedDefaultOutput();
}

const PcmCache &SoundDesk::cache() const
{
    return m_cache;
}

} // namespace bell
