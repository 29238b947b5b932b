/*
 * Covers how a belvane.db is opened and completed, from a file that does not exist yet to one that
 * is old, read-only, held by another tool or of a foreign form. The usual path is
 * setNewDatabaseSettings, open, then createMissingTables, after which the created and missing
 * state of the database object is checked. Existing files are prepared through separate
 * connections first, often from the statements in Schema. Where nothing may be written, a hash of
 * the file before and after proves it. One test goes on to run the whole bell service on a
 * database that lacks tables.
 */
#include "core/ring/BellService.h"
#include "core/ring/BundledSounds.h"
#include "core/schedule/TodaySchedule.h"
#include "core/store/BellDatabase.h"
#include "core/store/BellSettings.h"
#include "core/store/Schema.h"
#include "core/store/SettingsStore.h"
#include "player/BellPlayer.h"
#include "support/FileContents.h"
#include "support/SqliteFile.h"
#include "support/bell/DrivenClock.h"
#include "support/bell/FakeDevice.h"
#include "support/bell/FakePanel.h"
#include "support/bell/TestDatabase.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

using bell::BellDatabase;
using bell::BellSettings;
using bell::Schema;
using Tables = bell::BellDatabase::Tables;
using testsupport::fileHash;
using testsupport::runStatements;
using testsupport::tableNames;
using testsupport::TestDatabase;

namespace {

// Values that differ from a default BellSettings, so that a test can tell whether they were
// stored. The paths are only compared and never opened here, so the files need not exist.
BellSettings bundled()
{
    BellSettings settings;
    settings.files = {"/usr/share/belvane/sounds/a.ogg", "/usr/share/belvane/sounds/b.ogg",
                      "/usr/share/belvane/sounds/c.ogg"};
    settings.durations = {5, 5, 10};
    return settings;
}

} // namespace

class tst_DatabaseSetup : public QObject
{
    Q_OBJECT

private slots:
    void createsEveryTable();
    void createdTablesHaveTheAgreedForm_data();
    void createdTablesHaveTheAgreedForm();
    void keepsRowsOfExistingTables();
    void olderDatabaseThatCannotBeWrittenStillRings();
    void fileHeldInWalModeByAnotherToolOpens();
    void refusesTablesOfAnotherForm_data();
    void refusesTablesOfAnotherForm();
    void newDatabaseStartsWithTheBundledBells_data();
    void newDatabaseStartsWithTheBundledBells();
};

void tst_DatabaseSetup::createsEveryTable()
{
    TestDatabase t;
    QVERIFY(t.dir.isValid());
    QVERIFY(t.db.open(t.path()));
    QVERIFY2(t.db.createMissingTables(Tables::All), qPrintable(t.db.errorString()));
    QCOMPARE(
        tableNames(t.db.database()),
        (QStringList{"AYARLAR", "GUN_PLANLARI", "OLAYLAR", "OLAY_ZAMANLARI", "OZEL_GUNLER", "PARAM",
                     "PLAN_SAATLERI", "SAATLER", "TATILLER", "YARIM_GUNLER", "ZIL_GECMISI"}));
    // createdSchedule reports that SAATLER was made, createdDatabase that the database as a whole
    // counts as new. A fresh file sets both.
    QVERIFY(t.db.createdSchedule());
    QVERIFY(t.db.createdDatabase());

    // The agreed constraints: results and times are required, one row per setting.
    QSqlQuery query(t.db.database());
    // This row lacks SONUC and the next one lacks BITIS, both NOT NULL columns without a default,
    // so SQLite must refuse them.
    QVERIFY(!query.exec("INSERT INTO ZIL_GECMISI (ZAMAN) VALUES ('2027-01-04 08:30:00.000')"));
    QVERIFY(!query.exec("INSERT INTO TATILLER (BASLANGIC) VALUES ('2027-01-04')"));
    QVERIFY(t.exec("INSERT INTO AYARLAR VALUES ('A', '1')"));
    // ANAHTAR is the primary key, so a second 'A' is refused rather than stored beside the first.
    QVERIFY(!query.exec("INSERT INTO AYARLAR VALUES ('A', '2')"));

    // A second start finds everything in place and creates nothing.
    QVERIFY(t.db.createMissingTables(Tables::All));
    // The flags describe the latest call and do not stay set from the first one, though it is the
    // same object.
    QVERIFY(!t.db.createdSchedule());
    QVERIFY(!t.db.createdDatabase());
}

void tst_DatabaseSetup::createdTablesHaveTheAgreedForm_data()
{
    // Each expected text lists the columns in table order as name, declared type, then KEY with or
    // without AUTOINCREMENT, then NOT NULL. The test builds the same text from the real table, so
    // a changed order or type fails just as a missing column does.
    QTest::addColumn<QString>("columns");
    // Other tools read and write these tables: names, declared types, keys and required columns.
    QTest::addRow("SAATLER") << "REF INTEGER KEY AUTOINCREMENT, GUN SMALLINT, SAAT TIME, "
                                "TIP SMALLINT, SONCALMA DATETIME";
    QTest::addRow("PARAM")
        << "REF INTEGER KEY AUTOINCREMENT, FILE1 TEXT, FILE2 TEXT, FILE3 TEXT, "
           "ACILISTABASLA BOOLEAN, CALMASURESI1 SMALLINT, CALMASURESI2 SMALLINT, "
           "CALMASURESI3 SMALLINT";
    QTest::addRow("ZIL_GECMISI") << "REF INTEGER KEY AUTOINCREMENT, ZAMAN TEXT NOT NULL, "
                                    "SAAT_REF INTEGER, GUN SMALLINT, SAAT TEXT, TIP SMALLINT, "
                                    "DOSYA TEXT, SONUC TEXT NOT NULL, MESAJ TEXT";
    QTest::addRow("TATILLER") << "REF INTEGER KEY AUTOINCREMENT, BASLANGIC TEXT NOT NULL, "
                                 "BITIS TEXT NOT NULL, ACIKLAMA TEXT";
    QTest::addRow("AYARLAR") << "ANAHTAR TEXT KEY, DEGER TEXT";
    QTest::addRow("GUN_PLANLARI") << "REF INTEGER KEY AUTOINCREMENT, AD TEXT NOT NULL";
    QTest::addRow("PLAN_SAATLERI")
        << "REF INTEGER KEY AUTOINCREMENT, PLAN_REF INTEGER NOT NULL, "
           "SAAT TIME NOT NULL, TIP SMALLINT NOT NULL, SONCALMA DATETIME";
    QTest::addRow("OZEL_GUNLER") << "REF INTEGER KEY AUTOINCREMENT, BASLANGIC TEXT NOT NULL, "
                                    "BITIS TEXT NOT NULL, PLAN_REF INTEGER NOT NULL, ACIKLAMA TEXT";
    QTest::addRow("OLAYLAR") << "REF INTEGER KEY AUTOINCREMENT, AD TEXT NOT NULL, TUR TEXT NOT "
                                "NULL, ADIMLAR TEXT NOT NULL";
    QTest::addRow("OLAY_ZAMANLARI")
        << "REF INTEGER KEY AUTOINCREMENT, OLAY_REF INTEGER NOT NULL, GUN SMALLINT, TARIH TEXT, "
           "SAAT TEXT, GORE TEXT, KAYMA INTEGER, TIP SMALLINT, SONCALMA DATETIME";
    QTest::addRow("YARIM_GUNLER") << "REF INTEGER KEY AUTOINCREMENT, TARIH TEXT NOT NULL, "
                                     "SAAT TEXT NOT NULL, ACIKLAMA TEXT";
}

void tst_DatabaseSetup::createdTablesHaveTheAgreedForm()
{
    // The row's tag is also the table's name, so a new row must be tagged with the exact name.
    const QString table = QString::fromLatin1(QTest::currentDataTag());
    QFETCH(QString, columns);
    TestDatabase t;
    QVERIFY(t.dir.isValid());
    QVERIFY(t.db.open(t.path()));
    QVERIFY2(t.db.createMissingTables(Tables::All), qPrintable(t.db.errorString()));

    QSqlQuery query(t.db.database());
    QVERIFY(query.exec(QStringLiteral("SELECT sql LIKE '%AUTOINCREMENT%' FROM sqlite_master "
                                      "WHERE type = 'table' AND name = '%1'")
                           .arg(table))
            && query.next());
    const bool autoincrement = query.value(0).toBool();
    // Of the columns table_info returns, 1 is the name, 2 the declared type, 3 the NOT NULL flag
    // and 5 the place in the primary key.
    QVERIFY(query.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table)));
    QStringList found;
    while (query.next()) {
        QString column = query.value(1).toString() + QLatin1Char(' ') + query.value(2).toString();
        // The place in the key counts from 1, and 0 means the column is not part of it. REF in
        // SAATLER thus becomes "REF INTEGER KEY AUTOINCREMENT", while ANAHTAR in AYARLAR becomes
        // "ANAHTAR TEXT KEY".
        if (query.value(5).toInt() > 0)
            column += autoincrement ? QStringLiteral(" KEY AUTOINCREMENT") : QStringLiteral(" KEY");
        if (query.value(3).toBool())
            column += QStringLiteral(" NOT NULL");
        found << column;
    }
    QCOMPARE(found.join(QStringLiteral(", ")), columns);
}

void tst_DatabaseSetup::keepsRowsOfExistingTables()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("belvane.db");
    // PARAM is created but left without a row, which makes it possible to see below whether the
    // bundled settings were wrongly put into it.
    const QStringList tables = Schema::table("SAATLER").statements()
                               + Schema::table("PARAM").statements()
                               + Schema::table("ZIL_GECMISI").statements();
    QVERIFY(runStatements(
        path, tables
                  + QStringList{"INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (1, '08:30:00', 2)",
                                "INSERT INTO ZIL_GECMISI (ZAMAN, SONUC) VALUES ('2027-01-04 "
                                "08:30:00.000', 'CALDI')"}));
    BellDatabase db(QUuid::createUuid().toString());
    // The bundled settings are offered although the file is not new. They must have no effect
    // here.
    db.setNewDatabaseSettings(bundled());
    QVERIFY(db.open(path));
    QVERIFY2(db.createMissingTables(Tables::All), qPrintable(db.errorString()));
    // Eight tables are added by this call, yet both flags stay false because SAATLER and PARAM
    // were already there.
    QVERIFY(!db.createdSchedule());
    QVERIFY(!db.createdDatabase());
    QCOMPARE(
        tableNames(db.database()),
        (QStringList{"AYARLAR", "GUN_PLANLARI", "OLAYLAR", "OLAY_ZAMANLARI", "OZEL_GUNLER", "PARAM",
                     "PLAN_SAATLERI", "SAATLER", "TATILLER", "YARIM_GUNLER", "ZIL_GECMISI"}));
    QSqlQuery query(db.database());
    QVERIFY(query.exec("SELECT (SELECT count(*) FROM SAATLER), (SELECT count(*) FROM ZIL_GECMISI), "
                       "(SELECT count(*) FROM PARAM)")
            && query.next());
    QCOMPARE(query.value(0).toInt(), 1);
    QCOMPARE(query.value(1).toInt(), 1);
    // An existing database keeps its empty PARAM: nothing of the user's is replaced.
    QCOMPARE(query.value(2).toInt(), 0);
}

// A belvane.db of an older Belvane (SAATLER and PARAM alone) that cannot be written: the bells
// ring from it, and the tables it lacks stay missing.
void tst_DatabaseSetup::olderDatabaseThatCannotBeWrittenStillRings()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("belvane.db");
    QVERIFY(runStatements(
        path, Schema::table("SAATLER").statements() + Schema::table("PARAM").statements()
                  + QStringList{"INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (2, '08:30:00', 1)",
                                "INSERT INTO PARAM (FILE1, CALMASURESI1) VALUES ('/zil/bir.wav', "
                                "5)"}));
    // Taken once the setup statements have run, so the hash covers the old tables and their rows.
    const QByteArray before = fileHash(path);
    BellDatabase db(QUuid::createUuid().toString());
    QVERIFY(db.open(path));
    // SQLite refuses every write, as on a file it could open only for reading.
    QVERIFY(QSqlQuery(db.database()).exec("PRAGMA query_only = ON"));
    // Failing to add tables is no error here: the call returns true, and missingTables() and
    // missingReason() carry what could not be done.
    QVERIFY2(db.createMissingTables(Tables::All), qPrintable(db.errorString()));
    QCOMPARE(db.missingTables(),
             (QStringList{"ZIL_GECMISI", "TATILLER", "AYARLAR", "GUN_PLANLARI", "PLAN_SAATLERI",
                          "OZEL_GUNLER", "OLAYLAR", "OLAY_ZAMANLARI", "YARIM_GUNLER"}));
    QVERIFY2(db.missingReason().contains("readonly"), qPrintable(db.missingReason()));
    QCOMPARE(tableNames(db.database()), (QStringList{"PARAM", "SAATLER"}));

    {
        // The inner scope destroys the schedule, store and service, which work on this connection,
        // before db.close() below.
        bell::TodaySchedule schedule(db.database());
        bell::SettingsStore store(db.database());
        auto log = std::make_shared<testsupport::DeviceLog>();
        bell::BellPlayer player(std::make_unique<testsupport::FakeDevice>(log));
        testsupport::FakePanel panel;
        testsupport::DrivenClock clock;
        bell::BellService service(clock, player, panel, [](bool) {});
        service.attach(&schedule, &store);
        // The service is told which tables are absent, so that the bell can ring without the
        // history, holiday and plan tables.
        service.attachExtraTables(db.database(), db.missingTables());
        QVERIFY(service.loadSettings(panel.values));
        service.setRinging(true);
        QVERIFY(service.isRinging());
        // 15 September 2026 is a Tuesday, matching GUN 2. One second past 08:30:00 the type 1 bell
        // is still due, and type 1 plays FILE1.
        clock.set(QDateTime(QDate(2026, 9, 15), QTime(8, 30, 1)));
        const bell::TickResult rang = service.tick();
        QCOMPARE(rang.outcome, bell::TickResult::Outcome::Rang);
        QVERIFY(rang.attempt->played);
        // The device log shows what was really opened, so the bell is proved by the sound and not
        // just by the reported outcome.
        QCOMPARE(log->opened, QStringList{"/zil/bir.wav"});
        // Told once that the stamp cannot be stored; the bell does not ring again in its window.
        QVERIFY2(rang.error.contains("readonly"), qPrintable(rang.error));
        clock.set(QDateTime(QDate(2026, 9, 15), QTime(8, 30, 5)));
        const bell::TickResult again = service.tick();
        // The row in SAATLER still has no SONCALMA, so the service must itself remember that it
        // rang. Four seconds later it stays quiet and does not repeat the error.
        QCOMPARE(again.outcome, bell::TickResult::Outcome::Quiet);
        QVERIFY(again.error.isEmpty());
        QCOMPARE(log->opened.size(), 1);
    }
    db.close();
    // Ringing and the failed stamp must have left the file byte for byte as it was.
    QCOMPARE(fileHash(path), before);
}

// A backup or report tool may keep belvane.db open in WAL mode: the file cannot leave that mode
// while it is held, and Belvane opens it as it is.
void tst_DatabaseSetup::fileHeldInWalModeByAnotherToolOpens()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("belvane.db");
    // WAL mode is recorded in the database file, so it outlasts the connection that sets it here.
    QVERIFY(runStatements(path, Schema::table("SAATLER").statements()
                                    + QStringList{"PRAGMA journal_mode = WAL"}));
    const QString tool = QUuid::createUuid().toString();
    {
        QSqlDatabase held = QSqlDatabase::addDatabase("QSQLITE", tool);
        held.setDatabaseName(path);
        QVERIFY(held.open());
        QSqlQuery reading(held);
        // A plain BEGIN takes no lock. It is the SELECT after it that starts the read transaction,
        // which then stays open until the COMMIT.
        QVERIFY(reading.exec("BEGIN"));
        QVERIFY(reading.exec("SELECT count(*) FROM SAATLER") && reading.next());

        BellDatabase db(QUuid::createUuid().toString());
        QVERIFY2(db.open(path), qPrintable(db.errorString()));
        QSqlQuery mode(db.database());
        QVERIFY(mode.exec("PRAGMA journal_mode") && mode.next());
        // Still "wal" shows that open() succeeded without getting the file out of that mode.
        QCOMPARE(mode.value(0).toString(), QStringLiteral("wal"));
        mode.finish();
        // In WAL mode a reader does not block a writer, so the tables can be added while the other
        // connection is still inside its transaction.
        QVERIFY2(db.createMissingTables(Tables::All), qPrintable(db.errorString()));
        QVERIFY(reading.exec("COMMIT"));
    }
    // Done after the scope has destroyed the connection object and its query, because Qt warns
    // that a connection is still in use if it is removed earlier.
    QSqlDatabase::removeDatabase(tool);
}

void tst_DatabaseSetup::refusesTablesOfAnotherForm_data()
{
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<QString>("named");
    // One column fewer than the agreed form. The other tables are absent, so the refusal must come
    // before any of them is created.
    QTest::addRow("ZIL_GECMISI without MESAJ") << QStringList{
        "CREATE TABLE ZIL_GECMISI (REF INTEGER PRIMARY KEY AUTOINCREMENT, "
        "ZAMAN TEXT NOT NULL, SAAT_REF INTEGER, GUN SMALLINT, SAAT TEXT, TIP SMALLINT, "
        "DOSYA TEXT, SONUC TEXT NOT NULL)"} << QStringLiteral("ZIL_GECMISI");
    // The names are right and SAATLER and PARAM are in order, so only the declared types, INTEGER
    // where TEXT is agreed, can give this one away.
    QTest::addRow("TATILLER with dates as numbers")
        << Schema::table("SAATLER").statements() + Schema::table("PARAM").statements()
               + QStringList{"CREATE TABLE TATILLER (REF INTEGER PRIMARY KEY AUTOINCREMENT, "
                             "BASLANGIC INTEGER, BITIS INTEGER, ACIKLAMA TEXT)"}
        << QStringLiteral("TATILLER");
    QTest::addRow("AYARLAR with other names")
        << QStringList{"CREATE TABLE AYARLAR (KEY TEXT PRIMARY KEY, VALUE TEXT)"}
        << QStringLiteral("AYARLAR");
    // Views and tables share one namespace in SQLite, so a view of this name would stand in the
    // way of creating the table.
    QTest::addRow("a view named TATILLER")
        << QStringList{"CREATE TABLE other (x)", "CREATE VIEW TATILLER AS SELECT x FROM other"}
        << QStringLiteral("TATILLER");
}

void tst_DatabaseSetup::refusesTablesOfAnotherForm()
{
    QFETCH(QStringList, statements);
    QFETCH(QString, named);
    QTemporaryDir dir;
    const QString path = dir.filePath("belvane.db");
    QVERIFY(runStatements(path, statements));
    // The hash is taken before Belvane opens the file and compared after its database object is
    // gone, so a write made while closing would show as well.
    const QByteArray before = fileHash(path);
    {
        BellDatabase db(QUuid::createUuid().toString());
        db.setNewDatabaseSettings(bundled());
        QVERIFY(db.open(path));
        QVERIFY(!db.createMissingTables(Tables::All));
        // The message must name the offending table and, in the text checked next, tell the user
        // that nothing was changed.
        QVERIFY2(db.errorString().contains(named), qPrintable(db.errorString()));
        QVERIFY2(db.errorString().contains(QStringLiteral("hiçbir şey değiştirilmedi")),
                 qPrintable(db.errorString()));
        QVERIFY(!db.createdSchedule());
    }
    QCOMPARE(fileHash(path), before);
}

void tst_DatabaseSetup::newDatabaseStartsWithTheBundledBells_data()
{
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<bool>("expectBundled");
    // Of these rows only this one expects the bundled bells. If either SAATLER or PARAM is already
    // there, the file is someone's existing database.
    QTest::addRow("new file") << QStringList{} << true;
    const QStringList saatler = Schema::table("SAATLER").statements();
    const QStringList param = Schema::table("PARAM").statements();
    QTest::addRow("only the new tables missing") << saatler + param << false;
    // PARAM is created here too, but without the bundled settings, since a schedule already
    // exists.
    QTest::addRow("only PARAM missing") << saatler << false;
    // The mirror case: the user's own sound and its 3 seconds must survive the creation of
    // SAATLER.
    QTest::addRow("only SAATLER missing")
        << param + QStringList{"INSERT INTO PARAM (FILE1, CALMASURESI1) VALUES ('/mine.wav', 3)"}
        << false;
}

void tst_DatabaseSetup::newDatabaseStartsWithTheBundledBells()
{
    QFETCH(QStringList, existing);
    QFETCH(bool, expectBundled);
    TestDatabase t;
    QVERIFY(t.dir.isValid());
    if (!existing.isEmpty())
        QVERIFY(runStatements(t.path(), existing));
    BellSettings before;
    int rowsBefore = 0;
    // The statement lists hold the CREATE text itself, so looking for it tells whether PARAM
    // exists. Without it, before keeps its defaults and rowsBefore stays 0, which is what an empty
    // new PARAM has to load as.
    if (existing.contains(Schema::table("PARAM").create)) {
        // A separate connection reads the settings as they stand before the database under test
        // touches the file. It ends with this block.
        BellDatabase probe(QUuid::createUuid().toString());
        QVERIFY(probe.open(t.path()));
        bell::SettingsStore store(probe.database());
        QVERIFY(store.load(before));
        QSqlQuery count(probe.database());
        QVERIFY(count.exec("SELECT count(*) FROM PARAM") && count.next());
        rowsBefore = count.value(0).toInt();
    }

    t.db.setNewDatabaseSettings(bundled());
    QVERIFY(t.db.open(t.path()));
    QVERIFY2(t.db.createMissingTables(Tables::All), qPrintable(t.db.errorString()));
    QCOMPARE(t.db.createdDatabase(), expectBundled);
    // This flag follows SAATLER alone. With only SAATLER missing it is true while createdDatabase
    // is false, so the two cannot replace each other.
    QCOMPARE(t.db.createdSchedule(), !existing.contains(Schema::table("SAATLER").create));

    bell::SettingsStore store(t.db.database());
    BellSettings loaded;
    QVERIFY(store.load(loaded));
    if (expectBundled) {
        QCOMPARE(loaded, bundled());
        QCOMPARE(t.scalar("SELECT count(*) FROM PARAM").toInt(), 1);
        // The bundled settings leave automatic start off, and it must be stored as 0 rather than
        // left NULL; a NULL would read as 0 here, so the loaded settings are compared as well.
        QCOMPARE(t.scalar("SELECT ACILISTABASLA FROM PARAM").toInt(), 0);
    } else {
        QCOMPARE(loaded, before);
        // Equal settings are not enough: a row of defaults added to an empty PARAM would load the
        // same, and the count catches it. It stays 0 for an empty table and 1 for the user's row.
        QCOMPARE(t.scalar("SELECT count(*) FROM PARAM").toInt(), rowsBefore);
    }
}

QTEST_GUILESS_MAIN(tst_DatabaseSetup)
#include "tst_DatabaseSetup.moc"
