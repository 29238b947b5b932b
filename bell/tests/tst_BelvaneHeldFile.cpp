// The real Belvane while another program holds its belvane.db across two bells, taken two
// seconds before the first: each bell sounds on its second for its set length, into the test
// sound server's null sink, and its history row is written once the file is free, with the time
// its sound was started. A bell before the lock loads the media framework, whose first start in
// a process is slow with or without a lock.
#include "BelvaneProcess.h"
#include "OtherProgram.h"
#include "ProgramFiles.h"
#include "core/store/BellDatabase.h"
#include "core/store/DateTimeValue.h"
#include "support/AudioRecorder.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using testsupport::AudioRecorder;

namespace {

constexpr int ToneHz = 440;
// The file outlasts the set length, so a bell ended late sounds longer.
constexpr double FileSeconds = 5.0;
constexpr int PlaySeconds = 2;
constexpr int ApartSeconds = 5;
constexpr int FrameMs = 20;
// The sound server starts a little late and the player stops on a position check: a bell's sound
// lies within this of its set length.
constexpr int LengthSlackMs = 400;
// Frames of the tone further apart than this belong to two bells.
constexpr int BetweenBellsMs = 1000;

struct Heard
{
    int startMs = 0;
    int lengthMs = 0;
};

// Each bell in the recording: from the first frame of the tone to its last, a short dropout of
// the busy sound server inside it included.
QList<Heard> bellsIn(const QList<int> &tones)
{
    QList<Heard> bells;
    int last = -1;
    for (int i = 0; i < tones.size(); ++i) {
        if (tones[i] != 0)
            continue;
        if (last < 0 || (i - last) * FrameMs > BetweenBellsMs)
            bells.append({i * FrameMs, 0});
        bells.last().lengthMs = (i + 1) * FrameMs - bells.last().startMs;
        last = i;
    }
    return bells;
}

} // namespace

class tst_BelvaneHeldFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void bellsSoundWholeAndOnTime_data();
    void bellsSoundWholeAndOnTime();

private:
    QTemporaryDir m_sounds;
    QString m_tone;
};

void tst_BelvaneHeldFile::initTestCase()
{
    QString why;
    QVERIFY2(AudioRecorder::soundServerReady(&why), qPrintable(why));
    QVERIFY(m_sounds.isValid());
    m_tone = m_sounds.filePath(QStringLiteral("zil.wav"));
    QVERIFY(testsupport::makeTone(m_tone, FileSeconds, ToneHz));
}

void tst_BelvaneHeldFile::bellsSoundWholeAndOnTime_data()
{
    QTest::addColumn<QStringList>("hold");
    QTest::addRow("exclusive lock") << QStringList{"BEGIN EXCLUSIVE"};
    // A report reading in a transaction: Belvane reads, and none of its writes can end.
    QTest::addRow("reader") << QStringList{"BEGIN", "SELECT count(*) FROM SAATLER"};
}

void tst_BelvaneHeldFile::bellsSoundWholeAndOnTime()
{
    QFETCH(QStringList, hold);
    if (QTime::currentTime() > QTime(23, 58))
        QSKIP("the bells would fall on the next day");
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString dbPath = folder.filePath(QString::fromLatin1(bell::BellDatabase::FileName));
    QVERIFY(belltest::prepareProgramFolder(folder.path(), QStringList(3, m_tone)));
    {
        belltest::ProgramDatabase db(dbPath);
        QSqlQuery query(db.db());
        QVERIFY(query.exec(QStringLiteral("UPDATE PARAM SET CALMASURESI1 = %1, CALMASURESI2 = %1")
                               .arg(PlaySeconds)));
    }

    belltest::BelvaneProcess belvane(folder.path());
    QVERIFY(belvane.start());
    QVERIFY(!belvane.waitForWindow().isEmpty());
    // The first bell further ahead than a ten-second tick, which reads it; its tick reads the
    // two held bells into memory and aims at the first of them, before the lock.
    const QDateTime shown = QDateTime::currentDateTime();
    const QDateTime warm = shown.addMSecs(14000 - shown.time().msec());
    const QList<QDateTime> bells{warm.addSecs(ApartSeconds), warm.addSecs(2 * ApartSeconds)};
    {
        belltest::ProgramDatabase db(dbPath);
        QSqlQuery query(db.db());
        QVERIFY(query.prepare(
            "INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (?, ?, 1), (?, ?, 2), (?, ?, 1)"));
        for (const QDateTime &bell : QList<QDateTime>{warm} + bells) {
            query.addBindValue(bell::isoWeekday(bell.date()));
            query.addBindValue(bell::formatStoredTime(bell.time()));
        }
        QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    }

    AudioRecorder recorder;
    const QString recording = folder.filePath(QStringLiteral("kayit.wav"));
    QVERIFY2(recorder.start(recording), qPrintable(recorder.errorString()));
    OtherProgram other(dbPath);
    QTRY_VERIFY_WITH_TIMEOUT(QDateTime::currentDateTime() >= bells.first().addSecs(-2), 30000);
    for (const QString &statement : hold)
        QVERIFY(other.hold(statement));
    // Held until both bells have ended.
    const QDateTime release = bells.last().addSecs(PlaySeconds + 2);
    QTRY_VERIFY_WITH_TIMEOUT(QDateTime::currentDateTime() >= release, 30000);
    // The bell before the lock only.
    QCOMPARE(other.value("SELECT count(*) FROM ZIL_GECMISI").toInt(), 1);
    other.release();
    QVERIFY(recorder.waitForMore(200));
    QVERIFY2(recorder.stop(), qPrintable(recorder.errorString()));

    // Written at the first tick that finds the file free.
    const auto rings = [&] {
        belltest::ProgramDatabase db(dbPath);
        return db.column("SELECT SAAT || '|' || ZAMAN || '|' || SONUC FROM ZIL_GECMISI ORDER BY "
                         "REF");
    };
    QTRY_COMPARE_WITH_TIMEOUT(rings().size(), 3, 20000);
    const QStringList rung = rings().mid(1);
    belvane.kill();

    QString error;
    const QList<int> tones = testsupport::dominantTones(recording, {ToneHz}, FrameMs, &error);
    QVERIFY2(!tones.isEmpty(), qPrintable(error));
    const QList<Heard> heard = bellsIn(tones);
    QString found;
    for (const Heard &bell : heard)
        found += QStringLiteral("[%1 ms, %2 ms long] ").arg(bell.startMs).arg(bell.lengthMs);
    qInfo("heard: %s", qPrintable(found));
    QCOMPARE(heard.size(), 3);
    for (int i = 0; i < 2; ++i) {
        const QStringList parts = rung[i].split('|');
        QCOMPARE(parts[0], bell::formatStoredTime(bells[i].time()));
        QCOMPARE(parts[2], QStringLiteral("CALDI"));
        const auto started = bell::parseStoredDateTime(parts[1]);
        QVERIFY(started);
        const qint64 lateMs = bells[i].msecsTo(*started);
        qInfo("%s started %lld ms after its second", qPrintable(parts[0]), lateMs);
        QVERIFY2(lateMs >= 0 && lateMs <= 200, qPrintable(rung[i]));
        QVERIFY2(qAbs(heard[i + 1].lengthMs - PlaySeconds * 1000) <= LengthSlackMs,
                 qPrintable(found));
    }
    // Heard as far apart as the bells are: neither waited for the file.
    const int apartMs = heard[2].startMs - heard[1].startMs;
    QVERIFY2(qAbs(apartMs - ApartSeconds * 1000) <= 200, qPrintable(found));
}

QTEST_MAIN(tst_BelvaneHeldFile)
#include "tst_BelvaneHeldFile.moc"
