// The sound desk on a driven output: the test pulls the sound as a sound server would, so the
// desk's time is the frames pulled, and each kind's test sound is told apart by its level.

#include "player/QtSoundConverter.h"
#include "player/SoundDesk.h"
#include "support/bell/RecordingOutput.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sndfile.h>

#include <cmath>
#include <vector>

using namespace bell;
using testsupport::OutputLog;
using testsupport::RecordingOutput;

namespace {

// Checks the desk's priorities, fades, deadlines, decoding, cache and volume by reading back the
// samples it hands out. A test gives the desk a RecordingOutput and keeps the OutputLog behind it:
// pull(ms) makes the desk produce 48 frames per millisecond, and the left channel gathers in the
// log. initTestCase() writes one file per kind with a constant level of its own, which lets
// timeline() turn samples back into names and times. What the desk says about a request comes
// separately, in its ticket and its finished() report, and is compared with what was heard.
constexpr int SoundMs = 2000;

// Each kind's sound: a constant level, so a recorded frame names who sounded.
qint16 levelOf(SoundKind kind)
{
    // Music is 1000, announcement 2000, bell 3000, ceremony 4000 and drill 5000. No kind gets 0,
    // which timeline() reads as silence.
    return qint16(1000 * (int(kind) + 1));
}

QString nameOf(SoundKind kind)
{
    // Indexed by the value of SoundKind, so the names must stand in the order of the enumeration,
    // and a new kind needs its name here. The names are also used for the sound files and in the
    // scripts of meetings().
    static const char *names[] = {"music", "announcement", "bell", "ceremony", "drill"};
    return QLatin1String(names[int(kind)]);
}

std::optional<SoundKind> kindByName(const QString &name)
{
    // Relies on the kinds being numbered without gaps from 0 and on Drill being the last.
    for (int k = 0; k <= int(SoundKind::Drill); ++k) {
        if (nameOf(SoundKind(k)) == name)
            return SoundKind(k);
    }
    return std::nullopt;
}

QString outcomeName(SoundDesk::Outcome outcome)
{
    // Without a default branch a compiler can warn when an outcome is added and has no name here.
    // The texts are part of the expected reports in meetings_data().
    switch (outcome) {
    case SoundDesk::Outcome::Played:
        return QStringLiteral("played");
    case SoundDesk::Outcome::Stopped:
        return QStringLiteral("stopped");
    case SoundDesk::Outcome::Cut:
        return QStringLiteral("cut");
    case SoundDesk::Outcome::NotPlayedDrill:
        return QStringLiteral("not played, drill");
    case SoundDesk::Outcome::Failed:
        return QStringLiteral("failed");
    }
    return {};
}

// The recording as runs: "ceremony 0-2000, bell 2000-4000"; "~" a fade, "-" silence. Runs
// shorter than a millisecond (a fade's first and last frames) join their neighbours.
QString timeline(const QList<qint16> &left)
{
    QStringList runs;
    QString last;
    qint64 from = 0;
    // A level must match exactly to get a kind's name. Tones, fades and sound from a lossy codec
    // therefore read as "~".
    const auto nameAt = [&](qsizetype i) -> QString {
        const qint16 v = left.at(i);
        if (v == 0)
            return QStringLiteral("-");
        for (int k = 0; k <= int(SoundKind::Drill); ++k) {
            if (v == levelOf(SoundKind(k)))
                return nameOf(SoundKind(k));
        }
        return QStringLiteral("~");
    };
    // Rounds to the nearest millisecond: frame 23 gives 0, frame 24 gives 1, and frame 96000 gives
    // 2000.
    const auto ms = [](qint64 frame) { return (frame * 1000 + 24000) / 48000; };
    QList<std::pair<QString, std::pair<qint64, qint64>>> parts;
    // Goes one step past the last frame, where the empty name differs from each real one and so
    // closes the last run. An empty recording leaves no runs and gives an empty text.
    for (qsizetype i = 0; i <= left.size(); ++i) {
        const QString name = i < left.size() ? nameAt(i) : QString();
        if (i == 0) {
            last = name;
            continue;
        }
        if (name == last)
            continue;
        // A run whose two ends round to the same millisecond is left out. A fade from 2000 can
        // touch 1000, the music level, for a few frames; without this it would show up as music.
        if (ms(i) > ms(from)) {
            // After a short run was left out, the runs on both sides may have the same name. They
            // are joined, so that an interrupted fade reads as one.
            if (!parts.isEmpty() && parts.last().first == last)
                parts.last().second.second = ms(i);
            else
                parts.append({last, {ms(from), ms(i)}});
        }
        last = name;
        from = i;
    }
    // Trailing silence is not a part.
    if (!parts.isEmpty() && parts.last().first == QLatin1String("-"))
        parts.removeLast();
    for (const auto &part : parts)
        runs << QStringLiteral("%1 %2-%3")
                    .arg(part.first)
                    .arg(part.second.first)
                    .arg(part.second.second);
    return runs.join(QStringLiteral(", "));
}

// A sine tone written as MP3 by libsndfile (through LAME), as a school's bell MP3 would be.
bool writeMp3Tone(const QString &mp3, int rate, int channels, int ms, int hz, int amplitude)
{
    // Zeroed first, because libsndfile takes this structure as input when writing and just three
    // of its fields are set here.
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    // Fails when the installed libsndfile cannot write MP3, or not at this rate and number of
    // channels, so the caller's check stops the test before a file is made.
    if (!sf_format_check(&info))
        return false;
    SNDFILE *file = sf_open(QFile::encodeName(mp3).constData(), SFM_WRITE, &info);
    if (!file)
        return false;
    // Multiplied in 64 bits before dividing, so rates that are not whole per millisecond lose
    // nothing: 44100 Hz for 3000 ms gives 132300 frames.
    const sf_count_t frames = sf_count_t(rate) * ms / 1000;
    // Interleaved: one sample per channel for each frame, and the same value goes to each channel
    // below.
    std::vector<short> samples(std::size_t(frames * channels));
    for (sf_count_t i = 0; i < frames; ++i) {
        const auto v = short(std::lround(amplitude * std::sin(2 * M_PI * hz * double(i) / rate)));
        for (int c = 0; c < channels; ++c)
            samples[std::size_t(i * channels + c)] = v;
    }
    const bool ok = sf_writef_short(file, samples.data(), frames) == frames;
    // The file is closed first and the result of the write looked at second, so the handle is
    // released after a short write too.
    return sf_close(file) == 0 && ok;
}

// The WAV file encoded by a GStreamer pipeline (gst-launch-1.0): a format libsndfile cannot
// read, as a school's M4A would be.
bool encodeWithGStreamer(const QString &wav, const QString &target, const QString &encoder)
{
    QStringList args{QStringLiteral("-q"),
                     QStringLiteral("filesrc"),
                     QStringLiteral("location=") + wav,
                     QStringLiteral("!"),
                     QStringLiteral("wavparse"),
                     QStringLiteral("!"),
                     QStringLiteral("audioconvert"),
                     QStringLiteral("!")};
    // The encoder part may itself be a chain: "avenc_aac ! mp4mux" becomes three arguments, since
    // gst-launch-1.0 wants each element and each "!" on its own.
    for (const QString &part : encoder.split(QLatin1Char(' ')))
        args << part;
    args << QStringLiteral("!") << QStringLiteral("filesink")
         << QStringLiteral("location=") + target;
    // Waits for the process to end. A program that cannot be started gives a non-zero result, and
    // a pipeline that leaves an empty file counts as failed as well.
    return QProcess::execute(QStringLiteral("gst-launch-1.0"), args) == 0
           && QFileInfo(target).size() > 0;
}

// Frames of the recording within tolerance of level, and the last of them.
std::pair<int, qsizetype> framesNear(const QList<qint16> &left, int level, int tolerance)
{
    int count = 0;
    // Stays -1 when no frame is near the level.
    qsizetype last = -1;
    for (qsizetype i = 0; i < left.size(); ++i) {
        // The comparison keeps the sign, so a negative sample of the same size does not count, nor
        // does one exactly tolerance away.
        if (std::abs(left.at(i) - level) < tolerance) {
            ++count;
            last = i;
        }
    }
    return {count, last};
}

} // namespace

// Qt Test runs initTestCase() first and calls a test once for each row of its _data function.
// Logs, desks and caches are made inside the tests, so a row starts with fresh ones; the level
// files in m_dir are what the tests share.
class tst_SoundDesk : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void meetings_data();
    void meetings();
    void stepsInOrder();
    void signalTones_data();
    void signalTones();
    void refusedFiles_data();
    void refusedFiles();
    void fallbackFile();
    void decodesOtherRatesAndFormats_data();
    void decodesOtherRatesAndFormats();
    void bellMp3Plays_data();
    void bellMp3Plays();
    void decodedByQtAhead_data();
    void decodedByQtAhead();
    void refusedByBothDecoders();
    void cacheKeepsTheLatest();
    void musicIsStreamed();
    void requestVolume_data();
    void requestVolume();
    void outputClosesWhenIdle();

private:
    QString soundOf(SoundKind kind) const;
    // Holds the level files for the whole run. Tests that write sound files of their own use a
    // directory of their own, so these files stay as initTestCase() wrote them.
    QTemporaryDir m_dir;
};

void tst_SoundDesk::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // A file that cannot be written fails initTestCase(), and Qt Test then skips the tests that
    // would need it.
    for (int k = 0; k <= int(SoundKind::Drill); ++k)
        QVERIFY(testsupport::writeLevelWav(soundOf(SoundKind(k)), levelOf(SoundKind(k)), SoundMs));
}

QString tst_SoundDesk::soundOf(SoundKind kind) const
{
    return m_dir.filePath(nameOf(kind) + QStringLiteral(".wav"));
}

void tst_SoundDesk::meetings_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("heard");
    // In the order in which the reports come, which may differ from the order of asking: kind,
    // outcome, milliseconds played, and milliseconds waited after "after".
    QTest::addColumn<QStringList>("reports");

    // "at ms: play kind [within ms] | stop | stop drill", each sound 2 s long; "within": the
    // request's SoundRequest::endsWithinMs.
    QTest::addRow("alone") << "0 play bell"
                           << "bell 0-2000" << QStringList{"bell played 2000 after 0"};
    // The bell is asked for at 500 and the ceremony ends at 2000, hence a wait of 1500.
    QTest::addRow("bell during ceremony rings right after it")
        << "0 play ceremony; 500 play bell"
        << "ceremony 0-2000, bell 2000-4000"
        << QStringList{"ceremony played 2000 after 0", "bell played 2000 after 1500"};
    QTest::addRow("music then bell: cut at once")
        << "0 play music; 1000 play bell"
        << "music 0-1000, bell 1000-3000"
        << QStringList{"music cut 1000 after 0", "bell played 2000 after 0"};
    // The bell ends at 2000 and MusicAfterBellMs adds 1000, so the music starts at 3000, 2500
    // after it was asked for at 500.
    QTest::addRow("music asked during a bell keeps a second from it")
        << "0 play bell; 500 play music"
        << "bell 0-2000, - 2000-3000, music 3000-5000"
        << QStringList{"bell played 2000 after 0", "music played 2000 after 2500"};
    QTest::addRow("announcement during bell waits")
        << "0 play bell; 500 play announcement"
        << "bell 0-2000, announcement 2000-4000"
        << QStringList{"bell played 2000 after 0", "announcement played 2000 after 1500"};
    // The fade of FadeMs counts as played, so the announcement reports 1300, and the bell that
    // caused it waits those 300.
    QTest::addRow("bell during announcement: faded out in 0.3 s")
        << "0 play announcement; 1000 play bell"
        << "announcement 0-1000, ~ 1000-1300, bell 1300-3300"
        << QStringList{"announcement cut 1300 after 0", "bell played 2000 after 300"};
    QTest::addRow("ceremony during announcement: faded out")
        << "0 play announcement; 1000 play ceremony"
        << "announcement 0-1000, ~ 1000-1300, ceremony 1300-3300"
        << QStringList{"announcement cut 1300 after 0", "ceremony played 2000 after 300"};
    // A drill does not wait for a fade even where a bell would: the lower sound ends on the very
    // frame at which the drill is asked for.
    for (const char *kind : {"music", "announcement", "bell", "ceremony"})
        QTest::addRow("drill during %s: cut at once", kind)
            << QStringLiteral("0 play %1; 1000 play drill").arg(QLatin1String(kind))
            << QStringLiteral("%1 0-1000, drill 1000-3000").arg(QLatin1String(kind))
            << QStringList{QStringLiteral("%1 cut 1000 after 0").arg(QLatin1String(kind)),
                           "drill played 2000 after 0"};
    // The bell is refused as soon as it is asked for, so its report comes before that of the
    // drill, which is still sounding.
    QTest::addRow("bell during drill is not played")
        << "0 play drill; 500 play bell"
        << "drill 0-2000"
        << QStringList{"bell not played, drill 0 after 0", "drill played 2000 after 0"};
    // The bell was accepted at 500 and is taken out of the queue when the drill comes at 1000: it
    // waited 500, and its report comes before the ceremony's.
    QTest::addRow("bell waiting for a ceremony when a drill comes is not played")
        << "0 play ceremony; 500 play bell; 1000 play drill"
        << "ceremony 0-1000, drill 1000-3000"
        << QStringList{"bell not played, drill 0 after 500", "ceremony cut 1000 after 0",
                       "drill played 2000 after 0"};
    // Only bells are turned away by a drill; another lower kind keeps its place and plays
    // afterwards.
    QTest::addRow("announcement during drill waits")
        << "0 play drill; 500 play announcement"
        << "drill 0-2000, announcement 2000-4000"
        << QStringList{"drill played 2000 after 0", "announcement played 2000 after 1500"};
    // A stop by hand has no fade: the sound ends at 700 exactly, with no "~" behind it.
    for (const char *kind : {"music", "announcement", "bell", "ceremony"})
        QTest::addRow("stop by hand during %s", kind)
            << QStringLiteral("0 play %1; 700 stop").arg(QLatin1String(kind))
            << QStringLiteral("%1 0-700").arg(QLatin1String(kind))
            << QStringList{QStringLiteral("%1 stopped 700 after 0").arg(QLatin1String(kind))};
    QTest::addRow("stop by hand leaves a drill")
        << "0 play drill; 700 stop"
        << "drill 0-2000" << QStringList{"drill played 2000 after 0"};
    QTest::addRow("a drill's own stop")
        << "0 play drill; 700 stop drill"
        << "drill 0-700" << QStringList{"drill stopped 700 after 0"};
    // Stopping the ceremony leaves the bell in the queue, and it starts on the next frame, 500
    // after it was asked for.
    QTest::addRow("stop by hand during a ceremony: the waiting bell rings at once")
        << "0 play ceremony; 500 play bell; 1000 stop"
        << "ceremony 0-1000, bell 1000-3000"
        << QStringList{"ceremony stopped 1000 after 0", "bell played 2000 after 500"};
    // The waiting music is stopped along with the bell. It never sounded, so it reports 0 played
    // after a wait of 500, and it does so before the bell.
    QTest::addRow("stop by hand drops the music waiting")
        << "0 play bell; 500 play music; 1000 stop"
        << "bell 0-1000" << QStringList{"music stopped 0 after 500", "bell stopped 1000 after 0"};
    // The fade must be over on the deadline, so it starts at 1500 - 300 = 1200. The outcome is Cut
    // although no other sound took the output.
    QTest::addRow("a deadline: faded out to end on it")
        << "0 play music within 1500"
        << "music 0-1200, ~ 1200-1500" << QStringList{"music cut 1500 after 0"};
    // The sound ends at 2000, well before a fade for the deadline of 5000 would start, so it
    // counts as Played.
    QTest::addRow("a deadline later than the sound's end changes nothing")
        << "0 play music within 5000"
        << "music 0-2000" << QStringList{"music played 2000 after 0"};
    // Asked for at 500, the music must be over at 3500. It starts at 2000, when the ceremony ends,
    // and fades from 3200: 1500 waited and 1500 played.
    QTest::addRow("a deadline counts the wait: faded out on it after waiting")
        << "0 play ceremony; 500 play music within 3000"
        << "ceremony 0-2000, music 2000-3200, ~ 3200-3500"
        << QStringList{"ceremony played 2000 after 0", "music cut 1500 after 1500"};
    // The deadline is 500 + 1000 = 1500. The request is dropped at 1200, when its fade would have
    // to begin, so it waited 700 and reports before the ceremony ends.
    QTest::addRow("a deadline passed while waiting: dropped unheard")
        << "0 play ceremony; 500 play music within 1000"
        << "ceremony 0-2000"
        << QStringList{"music cut 0 after 700", "ceremony played 2000 after 0"};
    // The music could start at 3000, a second after the bell, but its deadline is 1000 + 1900 =
    // 2900. It is dropped at 2600, where its fade would begin, after 1600 of waiting and during
    // the silence kept after the bell.
    QTest::addRow("a deadline passed while a bell holds the music back")
        << "0 play bell; 1000 play music within 1900"
        << "bell 0-2000" << QStringList{"bell played 2000 after 0", "music cut 0 after 1600"};
}

void tst_SoundDesk::meetings()
{
    QFETCH(QString, script);
    QFETCH(QString, heard);
    QFETCH(QStringList, reports);

    // Shared with the output, which the desk owns, so the test can go on pulling and reading
    // through its own pointer.
    auto log = std::make_shared<OutputLog>();
    SoundDesk desk(std::make_unique<RecordingOutput>(log));
    QSignalSpy finished(&desk, &SoundDesk::finished);
    qint64 now = 0;
    int asked = 0;
    for (const QString &action : script.split(QStringLiteral("; "))) {
        const QStringList words = action.split(QLatin1Char(' '));
        const qint64 at = words.at(0).toLongLong();
        // Brings the desk's clock up to the time of the action before acting, so the action falls
        // on that exact frame. The times in a script must therefore not go backwards.
        log->pull(at - now);
        now = at;
        if (words.at(1) == QLatin1String("play")) {
            const std::optional<SoundKind> kind = kindByName(words.at(2));
            QVERIFY(kind);
            SoundRequest request{*kind, words.at(2), {SoundStep::ofFile(soundOf(*kind))}};
            // Five words make a play with a deadline, as in "0 play music within 1500"; a plain
            // play has three and keeps endsWithinMs at 0, no limit.
            if (words.size() == 5 && words.at(3) == QLatin1String("within"))
                request.endsWithinMs = words.at(4).toLongLong();
            desk.play(request);
            ++asked;
        } else if (words.mid(1).join(QLatin1Char(' ')) == QLatin1String("stop drill")) {
            desk.stopDrill();
        } else {
            // Reached by whatever is neither "play" nor "stop drill", so a misspelt action in a
            // script runs as a stop by hand.
            desk.stopByHand();
        }
    }
    // Long enough for the longest script, whose sound ends at 5000; the silence after it is left
    // out by timeline().
    log->pull(8000);
    QCOMPARE(timeline(log->left), heard);
    // Runs the event loop until the reports are there, as they need not have been delivered while
    // the sound was being pulled.
    QTRY_COMPARE(finished.size(), reports.size());
    QStringList got;
    for (const QList<QVariant> &args : finished) {
        const auto report = args.at(0).value<SoundDesk::Report>();
        got << QStringLiteral("%1 %2 %3 after %4")
                   .arg(nameOf(report.kind), outcomeName(report.outcome))
                   .arg(report.playedMs)
                   .arg(report.waitedMs);
    }
    QCOMPARE(got, reports);
}

void tst_SoundDesk::stepsInOrder()
{
    auto log = std::make_shared<OutputLog>();
    SoundDesk desk(std::make_unique<RecordingOutput>(log));
    QSignalSpy finished(&desk, &SoundDesk::finished);
    // One request with each type of step: the two-second bell file cut to 1 s, a tone of 1 s, a
    // silence of 1 s, and the ceremony file to its end.
    const SoundDesk::Ticket ticket =
        desk.play({SoundKind::Ceremony,
                   QStringLiteral("TOREN: deneme"),
                   {SoundStep::ofFile(soundOf(SoundKind::Bell), 1),
                    SoundStep::ofTone(QStringLiteral("uyari"), 1), SoundStep::ofSilence(1),
                    SoundStep::ofFile(soundOf(SoundKind::Ceremony))}});
    QVERIFY(ticket.accepted && !ticket.waiting);
    log->pull(7000);
    // The steps follow each other without a gap. The silence stays visible because sound comes
    // after it.
    QCOMPARE(timeline(log->left),
             QStringLiteral("bell 0-1000, ~ 1000-2000, - 2000-3000, ceremony 3000-5000"));
    QTRY_COMPARE(finished.size(), 1);
    const auto report = finished.at(0).at(0).value<SoundDesk::Report>();
    QCOMPARE(report.outcome, SoundDesk::Outcome::Played);
    // 1 + 1 + 1 + 2 seconds: a silence step counts as played time, since it holds the output like
    // a sound.
    QCOMPARE(report.playedMs, 5000);
    QCOMPARE(report.label, QStringLiteral("TOREN: deneme"));
}

void tst_SoundDesk::signalTones_data()
{
    QTest::addColumn<QString>("tone");
    QTest::addColumn<QString>("shape");

    QTest::addRow("siren wavers") << "siren"
                                  << "wavering";
    QTest::addRow("uyari is steady") << "uyari"
                                     << "steady";
    QTest::addRow("kesikli comes and goes") << "kesikli"
                                            << "intermittent";
    QTest::addRow("gong dies away") << "gong"
                                    << "decaying";
}

void tst_SoundDesk::signalTones()
{
    QFETCH(QString, tone);
    QFETCH(QString, shape);

    auto log = std::make_shared<OutputLog>();
    SoundDesk desk(std::make_unique<RecordingOutput>(log));
    QVERIFY(desk.play({SoundKind::Drill, tone, {SoundStep::ofTone(tone, 4)}}).accepted);
    // Pulls just the length of the tone, so the 16 quarters of 12000 frames below cover the
    // recording exactly and none reaches past it.
    log->pull(4000);
    QCOMPARE(log->left.size(), 4 * 48000);
    // Per quarter second: the loudest sample, and the zero crossings (twice the pitch).
    QList<int> peaks, crossings;
    for (int q = 0; q < 16; ++q) {
        int peak = 0, crossed = 0;
        for (int i = q * 12000; i < (q + 1) * 12000; ++i) {
            peak = std::max(peak, std::abs(int(log->left.at(i))));
            // The first frame of a quarter is not compared with the one before it, which belongs
            // to the quarter before. Zero counts as positive, so a silent quarter has no
            // crossings.
            if (i > q * 12000 && (log->left.at(i - 1) < 0) != (log->left.at(i) < 0))
                ++crossed;
        }
        peaks << peak;
        crossings << crossed;
    }
    // These are iterators into the two lists, so the lists must not change while they are in use.
    const auto [minPitch, maxPitch] = std::minmax_element(crossings.cbegin(), crossings.cend());
    const auto [minPeak, maxPeak] = std::minmax_element(peaks.cbegin(), peaks.cend());
    const QString found = QStringLiteral("peaks %1, crossings %2")
                              .arg(QString::number(*minPeak) + "-" + QString::number(*maxPeak),
                                   QString::number(*minPitch) + "-" + QString::number(*maxPitch));
    if (shape == QLatin1String("wavering")) {
        // 600 to 1200 Hz: the pitch moves by far more than a bell's.
        QVERIFY2(*maxPitch > *minPitch * 3 / 2 && *minPeak > 8000, qPrintable(found));
    } else if (shape == QLatin1String("steady")) {
        // The count may differ by up to two, because a quarter's edges can fall on either side of
        // a crossing at the same pitch.
        QVERIFY2(*maxPitch - *minPitch <= 2 && *minPeak > 8000, qPrintable(found));
    } else if (shape == QLatin1String("intermittent")) {
        // Half of every second is silent.
        QVERIFY2(*minPeak == 0 && *maxPeak > 8000, qPrintable(found));
        // Half of the 16 quarters must be silent to the last sample, which also requires the
        // pauses to line up with quarter seconds.
        QVERIFY2(peaks.count(0) == 8, qPrintable(found));
    } else {
        // Struck at the start of each 4 s, then quieter quarter by quarter.
        QVERIFY2(peaks.first() > 8000 && peaks.last() < peaks.first() / 4, qPrintable(found));
        // Walks from the last quarter back to the first, so ascending order here means that the
        // peaks never rise with time; equal neighbours are allowed.
        QVERIFY2(std::is_sorted(peaks.crbegin(), peaks.crend()), qPrintable(found));
    }
}

void tst_SoundDesk::refusedFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content"); // empty: the file is not there
    QTest::addColumn<QString>("reason");

    QTest::addRow("missing") << "yok.wav" << QByteArray() << "Dosya bulunamadı";
    QTest::addRow("text renamed to .mp3")
        << "metin.mp3" << QByteArray("Bu bir zil değil, bir alışveriş listesi.\n")
        << "Dosya bozuk ya da eksik";
    // The one file that exists with no content. An empty content otherwise means a missing file,
    // so refusedFiles() tells this row by its name.
    QTest::addRow("empty file") << "bos.wav" << QByteArray("")
                                << "Bir ses dosyası değil ya da biçimi tanınmıyor";
    // "truncate:30" is not written as text: refusedFiles() replaces it with the first 30 bytes of
    // the bell's WAV file.
    QTest::addRow("truncated in its header")
        << "kesik.wav" << QByteArray("truncate:30") << "Dosya bozuk ya da eksik";
    QTest::addRow("truncated in its sound")
        << "yarim.wav" << QByteArray("truncate:100") << "Dosya bozuk ya da eksik";
    QTest::addRow("no file chosen") << "" << QByteArray() << "Ses dosyası seçilmemiş";
}

void tst_SoundDesk::refusedFiles()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    const QString path = name.isEmpty() ? QString() : dir.filePath(name);
    if (content.startsWith("truncate:")) {
        QFile whole(soundOf(SoundKind::Bell));
        QVERIFY(whole.open(QIODevice::ReadOnly));
        // Skips the nine characters of "truncate:" and reads as many bytes as the number behind
        // them says.
        content = whole.read(content.mid(9).toInt());
    }
    if (!path.isEmpty() && (!content.isEmpty() || name == QLatin1String("bos.wav"))) {
        // Closed at the end of this block, so the bytes are in the file before the desk opens it.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    auto log = std::make_shared<OutputLog>();
    SoundDesk desk(std::make_unique<RecordingOutput>(log));
    QString why;
    // Asks for the same five seconds as the play() below, which must refuse the file for the same
    // reason.
    QVERIFY(!desk.check(path, 5000, why));
    QCOMPARE(why, reason);

    QSignalSpy finished(&desk, &SoundDesk::finished);
    const SoundDesk::Ticket ticket =
        desk.play({SoundKind::Bell, name, {SoundStep::ofFile(path, 5)}});
    QVERIFY(!ticket.accepted);
    // The error names the path and not the request's label; for the row without a file that part
    // is empty.
    QCOMPARE(ticket.error, QStringLiteral("%1 çalınamıyor: %2").arg(path, reason));
    // A request that was refused still gets its one report, which carries the same text as the
    // ticket.
    QTRY_COMPARE(finished.size(), 1);
    const auto report = finished.at(0).at(0).value<SoundDesk::Report>();
    QCOMPARE(report.outcome, SoundDesk::Outcome::Failed);
    QCOMPARE(report.reason, ticket.error);
    log->pull(1000);
    QCOMPARE(timeline(log->left), QString());
}

void tst_SoundDesk::fallbackFile()
{
    auto log = std::make_shared<OutputLog>();
    SoundDesk desk(std::make_unique<RecordingOutput>(log));
    QSignalSpy finished(&desk, &SoundDesk::finished);
    const QString missing = m_dir.filePath(QStringLiteral("yok.ogg"));
    // The music file stands in for the bundled bell, because its level tells it apart from a bell
    // in the recording.
    const SoundDesk::Ticket ticket =
        desk.play({SoundKind::Bell, QStringLiteral("yok.ogg"), {SoundStep::ofFile(missing, 1)}},
                  soundOf(SoundKind::Music));
    QVERIFY(ticket.accepted);
    QCOMPARE(ticket.fallbackReason, missing + QStringLiteral(" çalınamıyor: Dosya bulunamadı"));
    log->pull(2000);
    // The fallback plays for the bell's length.
    QCOMPARE(timeline(log->left), QStringLiteral("music 0-1000"));
    QTRY_COMPARE(finished.size(), 1);
    const auto report = finished.at(0).at(0).value<SoundDesk::Report>();
    // A ring on the fallback counts as Played. That the chosen file failed can be read from
    // fallbackReason alone.
    QCOMPARE(report.outcome, SoundDesk::Outcome::Played);
    QCOMPARE(report.fallbackReason, ticket.fallbackReason);
}

void tst_SoundDesk::decodesOtherRatesAndFormats_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");

    QTest::addRow("WAV 44.1 kHz mono") << "a.wav" << 44100 << 1;
    QTest::addRow("WAV 22.05 kHz stereo") << "b.wav" << 22050 << 2;
    QTest::addRow("WAV 96 kHz stereo") << "c.wav" << 96000 << 2;
    QTest::addRow("FLAC 44.1 kHz mono") << "d.flac" << 44100 << 1;
    QTest::addRow("Ogg Vorbis 44.1 kHz stereo") << "e.ogg" << 44100 << 2;
}

void tst_SoundDesk::decodesOtherRatesAndFormats()
{
    QFETCH(QString, name);
    QFETCH(int, rate);
    QFETCH(int, channels);

    QTemporaryDir dir;
    const QString wav = dir.filePath(QStringLiteral("level.wav"));
    // Two seconds at level 3000 in the row's rate and channels, so the desk has to convert it to
    // 48 kHz.
    QVERIFY(testsupport::writeLevelWav(wav, 3000, 2000, rate, channels));
    QString path = wav;
    // The WAV rows play this file as it is, whatever their name; the others are made from it by
    // the sox program, which must be installed.
    if (!name.endsWith(QLatin1String(".wav"))) {
        path = dir.filePath(name);
        QCOMPARE(QProcess::execute(QStringLiteral("sox"), {wav, path}), 0);
    }
    auto log = std::make_shared<OutputLog>();
    SoundDesk desk(std::make_unique<RecordingOutput>(log));
    QVERIFY(desk.play({SoundKind::Bell, name, {SoundStep::ofFile(path)}}).accepted);
    log->pull(3000);
    // Heard for 2 s, at its level (a lossy codec only near it); then silence.
    int loud = 0;
    for (qint16 v : log->left)
        loud += std::abs(v - 3000) < 300 ? 1 : 0;
    // Two seconds are 96000 frames at 48 kHz. The 480 allowed either way are 10 ms, for the edges
    // where a converted sound rises and falls.
    QVERIFY2(std::abs(loud - 96000) < 480, qPrintable(QString::number(loud)));
    QVERIFY(
        std::all_of(log->left.cbegin() + 97000, log->left.cend(), [](qint16 v) { return v == 0; }));
}

void tst_SoundDesk::bellMp3Plays_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");

    // Mono only: libsndfile 1.2.0 writes a stereo MP3 that every decoder hears as noise.
    QTest::addRow("44.1 kHz mono") << 44100 << 1;
    QTest::addRow("48 kHz mono") << 48000 << 1;
}

// A bell MP3 made here decodes ahead and rings for the bell's length: the tone it holds (its
// level and its 440 Hz), then silence.
void tst_SoundDesk::bellMp3Plays()
{
    QFETCH(int, rate);
    QFETCH(int, channels);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zil.mp3"));
    constexpr int Amplitude = 8000;
    // Three seconds long, so that the ring of one second below has to cut it.
    QVERIFY(writeMp3Tone(path, rate, channels, 3000, 440, Amplitude));
    auto log = std::make_shared<OutputLog>();
    SoundDesk desk(std::make_unique<RecordingOutput>(log));
    QString why;
    // Decodes the same first second that the ring asks for. A failure here shows its reason, which
    // keeps decoding faults apart from playing faults.
    QVERIFY2(desk.check(path, 1000, why), qPrintable(why));
    QVERIFY(desk.play({SoundKind::Bell, QStringLiteral("zil.mp3"), {SoundStep::ofFile(path, 1)}})
                .accepted);
    log->pull(2000);
    // The middle of the second it rings, away from the encoder's start and the cut.
    double power = 0;
    int crossings = 0;
    // From 50 ms to 950 ms, 43200 frames. Starting above 0 also keeps the look at the frame before
    // inside the list.
    for (qsizetype i = 2400; i < 45600; ++i) {
        power += double(log->left.at(i)) * log->left.at(i);
        crossings += (log->left.at(i - 1) < 0) != (log->left.at(i) < 0) ? 1 : 0;
    }
    // The RMS of a sine is its amplitude divided by the square root of two: 8000 gives about 5657,
    // and 800 either way is allowed for the codec.
    const double rms = std::sqrt(power / (45600 - 2400));
    QVERIFY2(std::abs(rms - Amplitude / std::sqrt(2.0)) < Amplitude * 0.1,
             qPrintable(QString::number(rms)));
    // 440 Hz crosses zero 880 times a second: 792 in these 0.9 s.
    QVERIFY2(std::abs(crossings - 792) < 10, qPrintable(QString::number(crossings)));
    // The cut at one second is exact, so from frame 48000 on the samples must be zero and not
    // merely quiet.
    QVERIFY(
        std::all_of(log->left.cbegin() + 48000, log->left.cend(), [](qint16 v) { return v == 0; }));
}

void tst_SoundDesk::decodedByQtAhead_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("encoder");

    QTest::addRow("AAC in M4A") << "zil.m4a"
                                << "avenc_aac ! mp4mux";
    QTest::addRow("Vorbis in Matroska") << "zil.mka"
                                        << "vorbisenc ! matroskamux";
}

// What libsndfile cannot read is converted by Qt's decoder in the background: until then the
// file is not played (the fallback rings), and no fault is told; then it plays as any other.
void tst_SoundDesk::decodedByQtAhead()
{
    QFETCH(QString, name);
    QFETCH(QString, encoder);

    QTemporaryDir dir;
    const QString wav = dir.filePath(QStringLiteral("level.wav"));
    // Written at 44.1 kHz in stereo, so the converted sound also has to change its rate.
    QVERIFY(testsupport::writeLevelWav(wav, 3000, 2000, 44100, 2));
    const QString path = dir.filePath(name);
    QVERIFY2(encodeWithGStreamer(wav, path, encoder), qPrintable(encoder));

    auto log = std::make_shared<OutputLog>();
    SoundDesk desk(std::make_unique<RecordingOutput>(log));
    // Connected before the first check(), which starts the conversion, so that its end cannot be
    // missed.
    QSignalSpy decoded(&desk, &SoundDesk::decodedAhead);
    QSignalSpy finished(&desk, &SoundDesk::finished);
    QString why;
    // False here means "not yet"; the reason and isDecodingAhead() tell that apart from a refusal.
    QVERIFY(!desk.check(path, 0, why));
    QCOMPARE(why, QStringLiteral("Dosya henüz çözülüyor"));
    QVERIFY(desk.isDecodingAhead(path));

    // Its bell comes before the conversion has ended: the fallback rings, saying why.
    const SoundDesk::Ticket early =
        desk.play({SoundKind::Bell, name, {SoundStep::ofFile(path, 1)}}, soundOf(SoundKind::Music));
    QVERIFY(early.accepted);
    QCOMPARE(early.fallbackReason,
             QStringLiteral("%1 çalınamıyor: Dosya henüz çözülüyor").arg(path));
    log->pull(1000);
    QCOMPARE(timeline(log->left), QStringLiteral("music 0-1000"));

    // Waiting runs the event loop, through which the end of the conversion is told.
    QVERIFY(decoded.wait(20000));
    // The signal names the file by its absolute path, so a listener must compare it with that form
    // of the path.
    QCOMPARE(decoded.at(0).at(0).toString(), QFileInfo(path).absoluteFilePath());
    QVERIFY(!desk.isDecodingAhead(path));
    QVERIFY2(desk.check(path, 0, why), qPrintable(why));

    // Drops the fallback's second, so that frame 0 of the log is the start of the ring measured
    // below.
    log->left.clear();
    QVERIFY(desk.play({SoundKind::Bell, name, {SoundStep::ofFile(path)}}).accepted);
    log->pull(3000);
    // Heard for its 2 s near its level (a lossy codec, converted from 44.1 kHz), then silence.
    const auto [loud, last] = framesNear(log->left, 3000, 600);
    // The encoder may soften the edges or pad the sound, so up to 6000 frames may be missing from
    // the 96000 and up to 4800, a tenth of a second, may be added.
    QVERIFY2(loud > 90000 && loud <= 96000 + 4800, qPrintable(QString::number(loud)));
    QVERIFY2(last < 96000 + 4800, qPrintable(QString::number(last)));
    QVERIFY(std::all_of(log->left.cbegin() + 96000 + 4800, log->left.cend(),
                        [](qint16 v) { return v == 0; }));
    // One report for the early ring on the fallback and one for this ring.
    QTRY_COMPARE(finished.size(), 2);
    // Converted once: the file is not decoded again.
    QCOMPARE(decoded.size(), 1);
}

// A file that looks like a container but that neither decoder can read: told in Turkish once
// the conversion has failed, and the fallback rings in its place.
void tst_SoundDesk::refusedByBothDecoders()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bozuk.m4a"));
    // The length is given because the text contains zero bytes, at which a constructor without it
    // would stop. The literal is split after \x18 because the "f" that follows is a hex digit and
    // would be read as part of the escape.
    QByteArray bytes("\x00\x00\x00\x18"
                     "ftypM4A "
                     "\x00\x00\x00\x00"
                     "M4A isom",
                     24);
    bytes += QByteArray("Bu bir ses değil.").repeated(100);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    // Closed so that the whole content is on disk before check() reads it.
    file.close();

    auto log = std::make_shared<OutputLog>();
    SoundDesk desk(std::make_unique<RecordingOutput>(log));
    QSignalSpy decoded(&desk, &SoundDesk::decodedAhead);
    QString why;
    // False for now only because the conversion has begun; the real refusal is read by the check
    // after the wait.
    QVERIFY(!desk.check(path, 0, why));
    QVERIFY(desk.isDecodingAhead(path));
    // A decoder may stall on a broken container instead of refusing it: the converter's own
    // time limit ends it then.
    QVERIFY(decoded.wait(QtSoundConverter::TimeoutMs + 10000));
    QVERIFY(!desk.isDecodingAhead(path));
    QVERIFY(!desk.check(path, 0, why));
    // Which of these it is depends on how the installed decoder gives up on the file, so each of
    // the four is accepted.
    const QStringList reasons{QStringLiteral("Dosyanın ses kodlaması desteklenmiyor"),
                              QStringLiteral("Dosya okunamadı"), QStringLiteral("Dosyada ses yok"),
                              QStringLiteral("Dosya zamanında çözülemedi")};
    QVERIFY2(reasons.contains(why), qPrintable(why));

    const SoundDesk::Ticket ticket =
        desk.play({SoundKind::Bell, QStringLiteral("bozuk"), {SoundStep::ofFile(path, 1)}},
                  soundOf(SoundKind::Music));
    QVERIFY(ticket.accepted);
    // The ticket must carry the same reason that check() gave, since both ask about the same
    // refused file.
    QCOMPARE(ticket.fallbackReason, QStringLiteral("%1 çalınamıyor: %2").arg(path, why));
    log->pull(1500);
    QCOMPARE(timeline(log->left), QStringLiteral("music 0-1000"));
    // A refusal is remembered: the file is not tried again until it changes.
    QVERIFY(!desk.isDecodingAhead(path));
    // Neither the later check() nor play() started another conversion, which would have ended in a
    // second signal.
    QCOMPARE(decoded.size(), 1);
}

void tst_SoundDesk::cacheKeepsTheLatest()
{
    // Room for two one-second sounds.
    PcmCache cache(2 * 48000 * PcmFormat::BytesPerFrame + 1000);
    QTemporaryDir dir;
    QStringList files;
    for (int i = 0; i < 3; ++i) {
        files << dir.filePath(QStringLiteral("%1.wav").arg(i));
        // The sounds have the same length and so need the same room; the third cannot fit beside
        // the other two.
        QVERIFY(testsupport::writeLevelWav(files.last(), qint16(100 + i), 1000));
    }
    QString why;
    QVERIFY(cache.get(files[0], 0, why));
    QVERIFY(cache.get(files[1], 0, why));
    QVERIFY(cache.get(files[0], 0, why)); // used again: the latest
    QVERIFY(cache.get(files[2], 0, why));
    QCOMPARE(cache.count(), 2);
    // File 1 has to go, although file 0 was decoded earlier, because file 0 was asked for again
    // since.
    QVERIFY(cache.holds(files[0]) && cache.holds(files[2]) && !cache.holds(files[1]));
    QVERIFY(cache.bytes() <= 2 * 48000 * PcmFormat::BytesPerFrame);
    // A file changed since it was decoded is decoded again.
    QVERIFY(testsupport::writeLevelWav(files[0], 777, 500));
    QFile(files[0]).setFileTime(QDateTime::currentDateTime().addSecs(5),
                                QFileDevice::FileModificationTime);
    const auto again = cache.get(files[0], 0, why);
    QVERIFY(again);
    // Half a second is 24000 frames; the sound kept from before would still have 48000 frames and
    // a level of 100.
    QCOMPARE(again->frames(), 24000);
    QCOMPARE(again->data()[0], qint16(777));
}

void tst_SoundDesk::musicIsStreamed()
{
    auto log = std::make_shared<OutputLog>();
    SoundDesk desk(std::make_unique<RecordingOutput>(log));
    QVERIFY(desk.play({SoundKind::Music,
                       QStringLiteral("parça"),
                       {SoundStep::ofFile(soundOf(SoundKind::Music))}})
                .accepted);
    log->pull(3000);
    QCOMPARE(timeline(log->left), QStringLiteral("music 0-2000"));
    // The timeline would look the same for a cached sound. The empty cache shows that the file was
    // read while it played.
    QCOMPARE(desk.cache().count(), 0);
}

// A request's volume is on the desk's scale and never above it: music under the bells' volume
// sounds quieter than its file, at or above it as loud as the file.
void tst_SoundDesk::requestVolume_data()
{
    QTest::addColumn<int>("deskVolume");
    QTest::addColumn<int>("requestVolume");
    QTest::addColumn<QString>("heard");

    QTest::addRow("quieter than the desk") << 80 << 40 << "quieter";
    QTest::addRow("as loud as the desk") << 80 << 80 << "as the file";
    // A gain of 100 to 50 would double the samples; the desk's volume is the ceiling, so they stay
    // as in the file.
    QTest::addRow("louder than the desk: capped") << 50 << 100 << "as the file";
    QTest::addRow("zero") << 80 << 0 << "silent";
    // With the desk at 0 there is no ratio to take. The samples stay as they are, and the silence
    // is left to the output's own volume.
    QTest::addRow("desk at zero") << 0 << 0 << "as the file";
}

void tst_SoundDesk::requestVolume()
{
    QFETCH(int, deskVolume);
    QFETCH(int, requestVolume);
    QFETCH(QString, heard);

    auto log = std::make_shared<OutputLog>();
    SoundDesk desk(std::make_unique<RecordingOutput>(log));
    desk.setVolume(deskVolume);
    SoundRequest request{
        SoundKind::Music, QStringLiteral("parça"), {SoundStep::ofFile(soundOf(SoundKind::Music))}};
    request.volumePercent = requestVolume;
    QVERIFY(desk.play(request).accepted);
    // Less than the two seconds of the file, so there is no silence behind it to upset the
    // comparison of samples below.
    log->pull(500);
    // The output itself is set to the desk's volume: the request's own is in its samples.
    QCOMPARE(log->volume, deskVolume);
    const qint16 file = levelOf(SoundKind::Music);
    const qint16 sample = log->left.at(100);
    // One sample may speak for the recording only if the others equal it, which also shows that
    // the gain did not change on the way.
    QCOMPARE(log->left.count(sample), log->left.size());
    const QString got = sample == file                ? QStringLiteral("as the file")
                        : sample == 0                 ? QStringLiteral("silent")
                        : sample > 0 && sample < file ? QStringLiteral("quieter")
                                                      : QString::number(sample);
    QCOMPARE(got, heard);
}

void tst_SoundDesk::outputClosesWhenIdle()
{
    auto log = std::make_shared<OutputLog>();
    SoundDesk desk(std::make_unique<RecordingOutput>(log));
    QVERIFY(desk.play({SoundKind::Bell,
                       QStringLiteral("zil"),
                       {SoundStep::ofFile(soundOf(SoundKind::Bell))}})
                .accepted);
    // Opened by play() itself, before a single frame has been pulled.
    QCOMPARE(log->starts, 1);
    // 2000 ms of bell, 2000 ms until the desk counts as idle, and 100 ms to spare: 4100 ms in all.
    log->pull(SoundMs + SoundDesk::IdleStopMs + 100);
    // Waits with the event loop running, since the output need not be closed from within the pull
    // that finds the desk idle.
    QTRY_COMPARE(log->stops, 1);
    QVERIFY(desk.play({SoundKind::Bell,
                       QStringLiteral("zil"),
                       {SoundStep::ofFile(soundOf(SoundKind::Bell))}})
                .accepted);
    // An output closed for idleness is opened again by the next request.
    QCOMPARE(log->starts, 2);
    log->pull(500);
    // The log was not cleared, so the second bell starts after the 4100 ms pulled before, and the
    // 500 ms pulled since end at 4600.
    QVERIFY(timeline(log->left).endsWith(QStringLiteral("bell 4100-4600")));
}

// Gives the tests a QCoreApplication, and so an event loop for the queued work and the spies,
// without needing a display.
QTEST_GUILESS_MAIN(tst_SoundDesk)
#include "tst_SoundDesk.moc"
