// The real Belvane's --export-schedule and --import-schedule, run from a shell with no display:
// the exit code, what it prints, and belvane.db untouched by every refusal.
#include "core/school/ScheduleFile.h"
#include "support/FileContents.h"
#include "support/SmallFileSystem.h"
#include "support/SqliteFile.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using bell::SchoolSchedule;

namespace {

struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

// As from a text console or a server's shell: no display of any kind.
Run belvane(const QString &workingFolder, const QStringList &arguments)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    QProcess process;
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(workingFolder);
    process.start(QStringLiteral(BELVANE_PROGRAM), arguments);
    Run run;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    if (process.exitStatus() == QProcess::NormalExit)
        run.exitCode = process.exitCode();
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

SchoolSchedule schoolWeek()
{
    SchoolSchedule schedule;
    schedule.revision = 1765792800;
    schedule.durations = {4, 6, 12};
    for (int weekday = 1; weekday <= 5; ++weekday) {
        schedule.bells.append({weekday, QTime(8, 27), 1});
        schedule.bells.append({weekday, QTime(8, 30), 2});
        schedule.bells.append({weekday, QTime(9, 10), 3});
    }
    schedule.holidays = {{QDate(2027, 1, 1), QDate(2027, 1, 1), QStringLiteral("Yılbaşı")},
                         {QDate(2027, 1, 18), QDate(2027, 1, 29), QStringLiteral("Yarıyıl")}};
    return schedule;
}

// As many bells as a school's week in the field: its file is larger than a few pages.
SchoolSchedule fullWeek()
{
    SchoolSchedule schedule;
    schedule.revision = 1765792800;
    for (int weekday = 1; weekday <= 5; ++weekday) {
        for (int i = 0; i < 21; ++i)
            schedule.bells.append({weekday, QTime(8, 0).addSecs(i * 20 * 60), 1 + i % 3});
    }
    schedule.bells.append({6, QTime(9, 0), 1});
    schedule.bells.append({6, QTime(9, 40), 2});
    return schedule;
}

} // namespace

class tst_BelvaneScheduleFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void importThenExport();
    void refusedChangesNothing_data();
    void refusedChangesNothing();
    void importOfNoBellsNeedsEvet();
    void exportOnAFullDisk_data();
    void exportOnAFullDisk();

private:
    QTemporaryDir m_dir;
    QString m_school;     // a data folder holding the school's week
    QString m_fullSchool; // one holding fullWeek()
};

void tst_BelvaneScheduleFile::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_school = m_dir.filePath(QStringLiteral("okul"));
    const QString file = m_dir.filePath(QStringLiteral("okul.json"));
    QString error;
    QVERIFY2(bell::ScheduleFile::writeFile(file, schoolWeek(), &error), qPrintable(error));
    const Run run = belvane(m_dir.path(), {QStringLiteral("--data-dir"), m_school,
                                           QStringLiteral("--import-schedule"), file});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));

    m_fullSchool = m_dir.filePath(QStringLiteral("buyuk-okul"));
    const QString full = m_dir.filePath(QStringLiteral("buyuk-okul.json"));
    QVERIFY2(bell::ScheduleFile::writeFile(full, fullWeek(), &error), qPrintable(error));
    const Run fullRun = belvane(m_dir.path(), {QStringLiteral("--data-dir"), m_fullSchool,
                                               QStringLiteral("--import-schedule"), full});
    QVERIFY2(fullRun.exitCode == 0, qPrintable(fullRun.err));
}

// An empty Belvane takes the file, and its export gives back the same week, holidays and
// durations.
void tst_BelvaneScheduleFile::importThenExport()
{
    const QString empty = m_dir.filePath(QStringLiteral("bos"));
    QVERIFY(QDir().mkpath(empty));
    QString error;
    QVERIFY(bell::ScheduleFile::writeFile(m_dir.filePath(QStringLiteral("hafta.json")),
                                          schoolWeek(), &error));
    // Relative names are taken from the working folder, like the data folder's.
    Run run =
        belvane(empty, {QStringLiteral("--import-schedule"), QStringLiteral("../hafta.json")});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
    QVERIFY2(run.out.contains(QStringLiteral("Zil saatleri: 15 eklendi, 0 silindi, 0 aynı kaldı.")),
             qPrintable(run.out));
    QVERIFY(QFileInfo::exists(QDir(empty).filePath(QStringLiteral("belvane.db"))));

    run = belvane(empty, {QStringLiteral("--export-schedule"), QStringLiteral("disari.json")});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.contains(QStringLiteral("15 zil saati, 2 tatil")), qPrintable(run.out));
    const bell::ScheduleFileResult exported =
        bell::ScheduleFile::readFile(QDir(empty).filePath(QStringLiteral("disari.json")));
    QVERIFY2(exported.ok(), qPrintable(exported.errorString()));
    SchoolSchedule expected = schoolWeek();
    SchoolSchedule got = exported.schedule();
    QVERIFY(got.revision > 1765792800); // the export's own time
    got.revision = expected.revision;
    QCOMPARE(got, expected);
    // No bell sound goes into the file.
    QVERIFY(!testsupport::readAll(QDir(empty).filePath(QStringLiteral("disari.json")))
                 .contains(".ogg"));

    // The same file once more keeps every row.
    run = belvane(empty, {QStringLiteral("--import-schedule"), QStringLiteral("disari.json")});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.contains(QStringLiteral("0 eklendi, 0 silindi, 15 aynı kaldı")),
             qPrintable(run.out));
}

void tst_BelvaneScheduleFile::refusedChangesNothing_data()
{
    QTest::addColumn<QByteArray>("file"); // written to bad.json unless empty
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");

    const QStringList import{QStringLiteral("--import-schedule"), QStringLiteral("bad.json")};
    QTest::addRow("malformed on line 3")
        << QByteArray("{\n\"bicim\": \"belvane-cizelge\",\n\"saatler\": [}\n") << import
        << QStringLiteral("3. satırda JSON hatası");
    QTest::addRow("another program's file")
        << QByteArray(R"({"bicim":"zil","bicim_surumu":1,"revizyon":1,"saatler":[]})") << import
        << QStringLiteral("Belvane çizelge dosyası değil");
    QTest::addRow("newer format") << QByteArray(
        R"({"bicim":"belvane-cizelge","bicim_surumu":3,"revizyon":1,"saatler":[]})")
                                  << import << QStringLiteral("daha yeni bir biçimde");
    QTest::addRow("type out of range")
        << QByteArray(R"({"bicim":"belvane-cizelge","bicim_surumu":1,"revizyon":1,)"
                      R"("saatler":[{"gun":1,"saat":"08:30:00","tip":4}]})")
        << import << QStringLiteral("\"saatler\" içindeki 1. kayıt: \"tip\"");
    QTest::addRow("time out of range")
        << QByteArray(R"({"bicim":"belvane-cizelge","bicim_surumu":1,"revizyon":1,)"
                      R"("saatler":[{"gun":1,"saat":"25:00:00","tip":1}]})")
        << import << QStringLiteral("\"saatler\" içindeki 1. kayıt: \"saat\"");
    QTest::addRow("same day and time twice")
        << QByteArray(
               R"({"bicim":"belvane-cizelge","bicim_surumu":1,"revizyon":1,"saatler":[)"
               R"({"gun":1,"saat":"08:30:00","tip":1},{"gun":1,"saat":"08:30:00","tip":2}]})")
        << import << QStringLiteral("\"saatler\" içindeki 2. kayıt: aynı gün ve saatte");
    QTest::addRow("no such file") << QByteArray() << import
                                  << QStringLiteral("Çizelge dosyası açılamadı");
    QTest::addRow("file name missing")
        << QByteArray() << QStringList{QStringLiteral("--import-schedule")}
        << QStringLiteral("import-schedule");
    QTest::addRow("both at once") << QByteArray()
                                  << QStringList{QStringLiteral("--import-schedule"),
                                                 QStringLiteral("a.json"),
                                                 QStringLiteral("--export-schedule"),
                                                 QStringLiteral("b.json")}
                                  << QStringLiteral("birlikte kullanılamaz");
    // A file that would leave the week without a bell asks for --evet instead.
    QTest::addRow("no bells without --evet")
        << QByteArray(R"({"bicim":"belvane-cizelge","bicim_surumu":1,"revizyon":1,"saatler":[]})")
        << import
        << QStringLiteral("bad.json dosyasında hiç zil saati yok; alınırsa haftanın 15 zil "
                          "saatinin hepsi silinir. Bunu istiyorsanız komutu --evet ile yeniden "
                          "çalıştırınız.");
    QTest::addRow("--evet with an export")
        << QByteArray()
        << QStringList{QStringLiteral("--export-schedule"), QStringLiteral("b.json"),
                       QStringLiteral("--evet")}
        << QStringLiteral("--evet yalnız --import-schedule ile kullanılır.");
    QTest::addRow("export into a missing folder")
        << QByteArray()
        << QStringList{QStringLiteral("--export-schedule"), QStringLiteral("yok/okul.json")}
        << QStringLiteral("Çizelge dosyası yazılamadı");
}

void tst_BelvaneScheduleFile::refusedChangesNothing()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);

    QTemporaryDir work;
    QVERIFY(work.isValid());
    if (!file.isEmpty())
        QVERIFY(testsupport::writeAll(work.filePath(QStringLiteral("bad.json")), file));
    const QString database = QDir(m_school).filePath(QStringLiteral("belvane.db"));
    const QByteArray before = testsupport::fileHash(database);

    const Run run =
        belvane(work.path(), QStringList{QStringLiteral("--data-dir"), m_school} + arguments);
    QVERIFY(run.exitCode > 0);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QVERIFY(run.out.isEmpty());
    QCOMPARE(testsupport::fileHash(database), before);
    QCOMPARE(
        testsupport::queryValue(database, QStringLiteral("SELECT count(*) FROM SAATLER")).toInt(),
        15);
}

// With --evet, a file without bells empties the week, as asked.
void tst_BelvaneScheduleFile::importOfNoBellsNeedsEvet()
{
    const QString folder = m_dir.filePath(QStringLiteral("bosaltilan"));
    QVERIFY(QDir().mkpath(folder));
    QString error;
    QVERIFY(bell::ScheduleFile::writeFile(QDir(folder).filePath(QStringLiteral("hafta.json")),
                                          schoolWeek(), &error));
    QVERIFY(testsupport::writeAll(
        QDir(folder).filePath(QStringLiteral("bos.json")),
        R"({"bicim":"belvane-cizelge","bicim_surumu":1,"revizyon":1,"saatler":[]})"));
    const QString database = QDir(folder).filePath(QStringLiteral("belvane.db"));
    Run run = belvane(folder, {QStringLiteral("--import-schedule"), QStringLiteral("hafta.json")});
    QCOMPARE(run.exitCode, 0);

    run = belvane(folder, {QStringLiteral("--import-schedule"), QStringLiteral("bos.json"),
                           QStringLiteral("--evet")});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.contains(QStringLiteral("0 eklendi, 15 silindi, 0 aynı kaldı")),
             qPrintable(run.out));
    QCOMPARE(
        testsupport::queryValue(database, QStringLiteral("SELECT count(*) FROM SAATLER")).toInt(),
        0);
    // An empty week taking an empty file removes nothing, and needs no --evet.
    run = belvane(folder, {QStringLiteral("--import-schedule"), QStringLiteral("bos.json")});
    QCOMPARE(run.exitCode, 0);
}

void tst_BelvaneScheduleFile::exportOnAFullDisk_data()
{
    QTest::addColumn<qint64>("free");
    QTest::addColumn<bool>("olderExport");
    QTest::addRow("nothing free, new file") << qint64(0) << false;
    QTest::addRow("nothing free, over an older export") << qint64(0) << true;
    // The first page goes in before the disk is full.
    QTest::addRow("4 KB free, new file") << qint64(4096) << false;
    QTest::addRow("4 KB free, over an older export") << qint64(4096) << true;
}

// An export that does not fit says so and exits non-zero; an older export of that name keeps
// every byte, and nothing half-written is left beside it.
void tst_BelvaneScheduleFile::exportOnAFullDisk()
{
    QFETCH(qint64, free);
    QFETCH(bool, olderExport);
    testsupport::SmallFileSystem disk(64 * 1024);
    if (!disk.isMounted())
        QSKIP(qPrintable(disk.whyNot()));
    const QString target = disk.filePath(QStringLiteral("okul.json"));
    QByteArray older;
    if (olderExport) {
        // The school's week of 15 bells, exported before the week grew.
        const Run run = belvane(m_dir.path(), {QStringLiteral("--data-dir"), m_school,
                                               QStringLiteral("--export-schedule"), target});
        QCOMPARE(run.exitCode, 0);
        older = testsupport::readAll(target);
        QVERIFY(!older.isEmpty());
    }
    QVERIFY(disk.fill(free));
    const QStringList before = QDir(disk.path()).entryList(QDir::Files | QDir::Hidden);

    const Run run = belvane(m_dir.path(), {QStringLiteral("--data-dir"), m_fullSchool,
                                           QStringLiteral("--export-schedule"), target});
    QVERIFY(run.exitCode > 0);
    QVERIFY(run.out.isEmpty());
    QCOMPARE(run.err.trimmed(), QStringLiteral("Çizelge dosyası yazılamadı: %1 (diskte yeterli "
                                               "yer yok)")
                                    .arg(target));
    if (olderExport)
        QCOMPARE(testsupport::readAll(target), older);
    else
        QVERIFY(!QFileInfo::exists(target));
    QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden), before);
}

QTEST_GUILESS_MAIN(tst_BelvaneScheduleFile)
#include "tst_BelvaneScheduleFile.moc"
