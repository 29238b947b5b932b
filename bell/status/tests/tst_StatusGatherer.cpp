// What a bell PC's status says, gathered from a real session on its doubles: the revision and
// the address followed (without credentials), today's bells by outcome and the last of them,
// the next bell as the ring timer aims at it, and the ahead-check of the bell files.
#include "core/ring/BellSession.h"
#include "player/BellPlayer.h"
#include "status/StatusDocuments.h"
#include "status/StatusGatherer.h"
#include "support/FileContents.h"
#include "support/SqliteFile.h"
#include "support/bell/DrivenClock.h"
#include "support/bell/FakeDevice.h"
#include "support/bell/FakePanel.h"

#include <QTemporaryDir>
#include <QTest>

using bell::StatusSnapshot;

namespace {

// A Tuesday morning, between the 08:30 bell and the 09:10 one.
const QDateTime Now(QDate(2026, 9, 15), QTime(8, 45));

struct Run
{
    Run() { clock.set(Now); }

    std::shared_ptr<testsupport::DeviceLog> log = std::make_shared<testsupport::DeviceLog>();
    bell::BellPlayer player{std::make_unique<testsupport::FakeDevice>(log)};
    testsupport::FakePanel panel;
    testsupport::DrivenClock clock;
    bell::BellSession session{clock, player, panel};
    bell::StatusGatherer gatherer{session, clock, panel};
};

QString history(const char *time, const char *result)
{
    return QStringLiteral("INSERT INTO ZIL_GECMISI (ZAMAN, SONUC) VALUES ('%1', '%2')")
        .arg(QLatin1String(time), QLatin1String(result));
}

} // namespace

class tst_StatusGatherer : public QObject
{
    Q_OBJECT

private slots:
    void tellsTheSessionsDay();
    void nothingLeftWhenPaused();
};

void tst_StatusGatherer::tellsTheSessionsDay()
{
    QTemporaryDir dir;
    Run run;
    QVERIFY2(run.session.open(dir.path()), qPrintable(run.session.errorString()));
    QVERIFY(testsupport::runStatements(
        dir.filePath("belvane.db"),
        {"INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (2, '08:30:00', 1), (2, '09:10:00', 2)",
         "INSERT INTO AYARLAR (ANAHTAR, DEGER) VALUES "
         "('OKUL_CIZELGESI_ADRESI', 'https://mudur:Gizli-123@okul.example/zil/c.json'), "
         "('OKUL_CIZELGESI_REVIZYON', '1765792800'), "
         "('OKUL_CIZELGESI_ZAMAN', '2026-09-15 07:58:00')",
         // Yesterday's and the day's other rows are no bells of today.
         history("2026-09-14 15:30:00.000", "HATA"), history("2026-09-15 07:50:00.000", "CALDI"),
         history("2026-09-15 07:55:00.000", "YEDEK"), history("2026-09-15 08:00:00.000", "HATA"),
         history("2026-09-15 08:05:00.000", "CALDI"),
         history("2026-09-15 08:30:00.250", "KACIRILDI"),
         history("2026-09-15 08:40:00.000", "DENEME"),
         history("2026-09-15 08:41:00.000", "CIZELGE"),
         history("2026-09-15 08:42:00.000", "ATLANDI")}));
    const QString file = dir.filePath("zil.wav");
    QVERIFY(testsupport::writeAll(file, "RIFF"));
    run.panel.values.files = {file, dir.filePath("yok.wav"), QString()};
    run.session.service().setRinging(true);
    run.gatherer.setName(QStringLiteral("Bina A"));

    const StatusSnapshot s = run.gatherer.gather(nullptr);
    QCOMPARE(s.name, QStringLiteral("Bina A"));
    QCOMPARE(s.takenAt, Now);
    QCOMPARE(s.revision, qint64(1765792800));
    QCOMPARE(s.revisionAppliedAt, QDateTime(QDate(2026, 9, 15), QTime(7, 58)));
    QCOMPARE(s.followedAddress, QStringLiteral("https://okul.example/zil/c.json"));
    QCOMPARE(QList<int>({s.rangToday, s.fallbackToday, s.failedToday, s.missedToday}),
             QList<int>({2, 1, 1, 1}));
    QCOMPARE(s.lastBellTime, QDateTime(QDate(2026, 9, 15), QTime(8, 30, 0, 250)));
    QCOMPARE(s.lastBellResult, QStringLiteral("KACIRILDI"));
    QCOMPARE(s.nextBell, QDateTime(QDate(2026, 9, 15), QTime(9, 10)));
    QVERIFY(!s.filesOk);
    QCOMPARE(s.filesProblem, QStringLiteral("2. zilin dosyası yok; 3. zilin dosyası seçilmemiş"));
    QVERIFY(!s.clockOffsetSecs);
    for (const QByteArray &answer :
         {bell::StatusDocuments::json(s), bell::StatusDocuments::metrics(s)})
        QVERIFY(!answer.contains("Gizli") && !answer.contains("mudur"));
}

void tst_StatusGatherer::nothingLeftWhenPaused()
{
    QTemporaryDir dir;
    Run run;
    QVERIFY2(run.session.open(dir.path()), qPrintable(run.session.errorString()));
    QVERIFY(testsupport::runStatements(
        dir.filePath("belvane.db"),
        {"INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (2, '09:10:00', 2)"}));
    run.session.service().setRinging(false);
    const StatusSnapshot s = run.gatherer.gather(nullptr);
    QVERIFY(!s.nextBell.isValid());
    QCOMPARE(s.revision, qint64(0));
    QVERIFY(s.followedAddress.isEmpty());
    QVERIFY(!s.lastBellTime.isValid());
}

QTEST_GUILESS_MAIN(tst_StatusGatherer)
#include "tst_StatusGatherer.moc"
