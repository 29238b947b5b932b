/*
 * Runs the opening and completing of a bell database against real files on disk. Data functions
 * feed rows to the test of the same name: a set of tables, a settings value or a damaged file. The
 * tests open the path, call createMissingTables() and then put a SettingsStore on the same
 * connection. Files that must be refused are hashed before and after, so a single changed byte
 * fails the test.
 */
#include "core/store/BellDatabase.h"
#include "core/store/BellSettings.h"
#include "core/store/Schema.h"
#include "core/store/SettingsStore.h"
#include "support/FileContents.h"
#include "support/SqliteFile.h"
#include "support/bell/TestDatabase.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

using bell::BellDatabase;
using bell::BellSettings;
using bell::Schema;
using bell::SettingsStore;
using testsupport::fileHash;
using testsupport::runStatements;
using testsupport::tableNames;
using testsupport::TestDatabase;

// Qt Test runs a slot that has a _data twin once per row of that twin. The pairing goes by name,
// so both must be renamed together.
class tst_BellDatabase : public QObject
{
    Q_OBJECT

private slots:
    void createsMissingTables_data();
    void createsMissingTables();
    void reopenKeepsRowsAndSettings();
    void settingsRoundTrip_data();
    void settingsRoundTrip();
    void settingsUseTheRowWithTheLowestRef();
    void foreignDatabaseIsLeftAlone_data();
    void foreignDatabaseIsLeftAlone();
    void unreadableFileIsReported_data();
    void unreadableFileIsReported();
};

void tst_BellDatabase::createsMissingTables_data()
{
    QTest::addColumn<QStringList>("existing");
    QTest::addRow("no tables") << QStringList{};
    // statements() is used here and not create alone: a SAATLER without its unique index would be
    // refused, as a row of foreignDatabaseIsLeftAlone shows.
    QTest::addRow("only PARAM missing")
        << Schema::table("SAATLER").statements()
               + QStringList{QStringLiteral(
                   "INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (1, '08:30:00', 2)")};
    QTest::addRow("only SAATLER missing") << QStringList{
        Schema::table("PARAM").create,
        QStringLiteral(
            "INSERT INTO PARAM (FILE1, ACILISTABASLA, CALMASURESI1) VALUES ('/a.wav', 1, 7)")};
}

void tst_BellDatabase::createsMissingTables()
{
    QFETCH(QStringList, existing);
    TestDatabase t;
    QVERIFY(t.dir.isValid());
    // The tables are written before t.db opens the file, so createMissingTables() meets them as
    // already present.
    if (!existing.isEmpty())
        QVERIFY(runStatements(t.path(), existing));

    QVERIFY2(t.db.open(t.path()), qPrintable(t.db.errorString()));
    QVERIFY2(t.db.createMissingTables(), qPrintable(t.db.errorString()));
    QCOMPARE(tableNames(t.db.database()), (QStringList{"PARAM", "SAATLER"}));

    // What existed keeps its rows; what was created is empty.
    const bool hadSaatler = existing.contains(Schema::table("SAATLER").create);
    // contains() compares whole strings, so a row must hold the create text unchanged to count as
    // having the table. For "only PARAM missing" the expected counts become 1 row in SAATLER and 0
    // in PARAM.
    const bool hadParam = existing.contains(Schema::table("PARAM").create);
    QCOMPARE(t.scalar("SELECT count(*) FROM SAATLER").toInt(), hadSaatler ? 1 : 0);
    QCOMPARE(t.scalar("SELECT count(*) FROM PARAM").toInt(), hadParam ? 1 : 0);

    // The created schema is the agreed one, down to the unique index on weekday and time.
    QVERIFY(t.exec("INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (3, '09:00:00', 1)"));
    // The failed insert gets its own query object, so that its driver error can be read
    // afterwards.
    QSqlQuery duplicate(t.db.database());
    QVERIFY(!duplicate.exec("INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (3, '09:00:00', 2)"));
    // 2067 is SQLite's extended code for a violated UNIQUE constraint (19 + 8 * 256). Checking it
    // rules out an insert that failed for another reason, such as a missing column.
    QCOMPARE(duplicate.lastError().nativeErrorCode(), QStringLiteral("2067"));
    // The same time on weekday 4 is accepted, so the index covers GUN and SAAT together. The
    // refused insert differed in TIP, which therefore is not part of the key.
    QVERIFY(t.exec("INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (4, '09:00:00', 2)"));
}

void tst_BellDatabase::reopenKeepsRowsAndSettings()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("belvane.db");
    BellSettings saved;
    // The values include a path with a blank, an empty path and a duration of 0, which must come
    // back as they are and not as defaults.
    saved.files = {"/zil/bir.wav", "/zil/iki nokta.ogg", ""};
    saved.durations = {5, 0, 500};
    saved.autoStart = true;
    {
        // The inner block destroys the store, the query and then db before the file is opened
        // again, so what is read later comes from the file and not from the first connection.
        BellDatabase db(QUuid::createUuid().toString());
        QVERIFY(db.open(path) && db.createMissingTables());
        QSqlQuery insert(db.database());
        QVERIFY(insert.exec("INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (2, '10:15:00', 3)"));
        SettingsStore store(db.database());
        QVERIFY2(store.save(saved), qPrintable(store.errorString()));
    }
    BellDatabase db(QUuid::createUuid().toString());
    QVERIFY(db.open(path));
    // With both tables present this call must succeed and leave the rows alone, since it runs
    // again on a file that is already complete.
    QVERIFY2(db.createMissingTables(), qPrintable(db.errorString()));
    QSqlQuery query(db.database());
    QVERIFY(query.exec("SELECT GUN, SAAT, TIP FROM SAATLER") && query.next());
    QCOMPARE(query.value(1).toString(), QStringLiteral("10:15:00"));
    BellSettings loaded;
    SettingsStore store(db.database());
    QVERIFY(store.load(loaded));
    QCOMPARE(loaded, saved);
    // One file that any SQLite tool reads, synced at every commit.
    QVERIFY(query.exec("PRAGMA journal_mode") && query.next());
    // In "delete" mode SQLite removes its rollback journal at commit, which is why neither
    // companion file may exist below.
    QCOMPARE(query.value(0).toString(), QStringLiteral("delete"));
    QVERIFY(query.exec("PRAGMA synchronous") && query.next());
    // 2 is FULL. SQLite keeps this setting per connection and not in the file, so it has to be
    // read through the connection that open() configured.
    QCOMPARE(query.value(0).toInt(), 2);
    QVERIFY(!QFile::exists(path + "-wal"));
    QVERIFY(!QFile::exists(path + "-journal"));
}

void tst_BellDatabase::settingsRoundTrip_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("duration");
    QTest::addRow("empty") << QString() << 0;
    // Paths are stored whole: a cut path would make the bell silently unplayable.
    QTest::addRow("long path") << QStringLiteral("/") + QString(40, 'a') + QStringLiteral("/")
                                      + QString(90, 'b') + QStringLiteral(".wav")
                               << 300;
    QTest::addRow("blank and Turkish")
        << QStringLiteral("/home/öğretmen/Zil Sesleri/çan.mp3") << 12;
}

// Covers the empty table, the first save and a second save in one run. The long path row is 1 + 40
// + 1 + 90 + 4 = 136 characters.
void tst_BellDatabase::settingsRoundTrip()
{
    QFETCH(QString, file);
    QFETCH(int, duration);
    TestDatabase t;
    QVERIFY(t.open());
    SettingsStore store(t.db.database());

    // Loading from an empty PARAM succeeds and gives the defaults. It must not insert a row as a
    // side effect, hence the count of 0.
    BellSettings empty;
    QVERIFY(store.load(empty));
    QCOMPARE(empty, BellSettings{});
    QCOMPARE(t.scalar("SELECT count(*) FROM PARAM").toInt(), 0);

    BellSettings settings;
    // The middle slot differs from its neighbours, so a shifted column would show up. The same
    // file in two slots is allowed.
    settings.files = {file, QStringLiteral("/b.wav"), file};
    settings.durations = {duration, 1, 2};
    QVERIFY(store.save(settings));
    // The first save has to create the row and the second has to update it; the count of 1 below
    // fails if a save appends instead.
    settings.autoStart = true;
    settings.durations[2] = 499;
    QVERIFY(store.save(settings));
    QCOMPARE(t.scalar("SELECT count(*) FROM PARAM").toInt(), 1);

    BellSettings loaded;
    QVERIFY(store.load(loaded));
    QCOMPARE(loaded, settings);
    QCOMPARE(t.scalar("SELECT ACILISTABASLA FROM PARAM").toInt(), 1);
}

// Loading and saving must agree on one row when PARAM holds several. REF 7 is inserted before REF
// 3, so insertion order would give the wrong answer.
void tst_BellDatabase::settingsUseTheRowWithTheLowestRef()
{
    TestDatabase t;
    QVERIFY(t.open());
    QVERIFY(t.exec("INSERT INTO PARAM (REF, FILE1, ACILISTABASLA, CALMASURESI1) VALUES (7, "
                   "'/second.wav', 0, 9)"));
    QVERIFY(t.exec("INSERT INTO PARAM (REF, FILE1, ACILISTABASLA, CALMASURESI1) VALUES (3, "
                   "'/first.wav', 1, 4)"));
    SettingsStore store(t.db.database());
    BellSettings loaded;
    QVERIFY(store.load(loaded));
    QCOMPARE(loaded.files[0], QStringLiteral("/first.wav"));
    QCOMPARE(loaded.durations[0], 4);
    QVERIFY(loaded.autoStart);

    // The save must go to REF 3, the row that was loaded. REF 7 keeps its file, and the count of 2
    // shows that nothing was added or removed.
    loaded.files[0] = QStringLiteral("/changed.wav");
    QVERIFY(store.save(loaded));
    QCOMPARE(t.scalar("SELECT FILE1 FROM PARAM WHERE REF = 3").toString(),
             QStringLiteral("/changed.wav"));
    QCOMPARE(t.scalar("SELECT FILE1 FROM PARAM WHERE REF = 7").toString(),
             QStringLiteral("/second.wav"));
    QCOMPARE(t.scalar("SELECT count(*) FROM PARAM").toInt(), 2);
}

void tst_BellDatabase::foreignDatabaseIsLeftAlone_data()
{
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<QString>("named");
    // PARAM is missing here too, so the test also shows that no table is created once another one
    // is refused.
    QTest::addRow("SAATLER with other columns")
        << QStringList{"CREATE TABLE SAATLER (REF INTEGER PRIMARY KEY, GUN SMALLINT, SAAT TIME)",
                       "INSERT INTO SAATLER (GUN, SAAT) VALUES (1, '08:00:00')"}
        << QStringLiteral("SAATLER");
    // SAATLER is complete, which leaves CALMASURESI1, declared TEXT while its two siblings are
    // SMALLINT, as the reason to refuse.
    QTest::addRow("PARAM with another type")
        << Schema::table("SAATLER").statements()
               + QStringList{"CREATE TABLE PARAM (REF INTEGER PRIMARY KEY AUTOINCREMENT, FILE1 "
                             "TEXT, FILE2 TEXT, "
                             "FILE3 TEXT, ACILISTABASLA BOOLEAN, CALMASURESI1 TEXT, CALMASURESI2 "
                             "SMALLINT, "
                             "CALMASURESI3 SMALLINT)"}
        << QStringLiteral("PARAM");
    // A missing index is reported by its own name and is not added to the existing table.
    QTest::addRow("SAATLER without its unique index")
        << QStringList{Schema::table("SAATLER").create} << QStringLiteral("SAATIND");
    QTest::addRow("a view named PARAM")
        << QStringList{"CREATE TABLE other (x)", "CREATE VIEW PARAM AS SELECT x FROM other"}
        << QStringLiteral("PARAM");
}

void tst_BellDatabase::foreignDatabaseIsLeftAlone()
{
    QFETCH(QStringList, statements);
    QFETCH(QString, named);
    QTemporaryDir dir;
    const QString path = dir.filePath("belvane.db");
    QVERIFY(runStatements(path, statements));
    // Hashed after the preparation and before BellDatabase touches the file.
    const QByteArray before = fileHash(path);

    {
        // db is destroyed before the second hash, so a write made while closing would count as
        // well.
        BellDatabase db(QUuid::createUuid().toString());
        QVERIFY(db.open(path));
        QVERIFY(!db.createMissingTables());
        QVERIFY2(db.errorString().contains(named), qPrintable(db.errorString()));
        QVERIFY2(db.errorString().contains(QStringLiteral("hiçbir şey değiştirilmedi")),
                 qPrintable(db.errorString()));
    }
    QCOMPARE(fileHash(path), before);
}

void tst_BellDatabase::unreadableFileIsReported_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("directory");
    // 32 bytes repeated 200 times give 6400, well beyond SQLite's 100-byte header, so the content
    // is what is wrong and not the length.
    QTest::addRow("not a database")
        << QByteArray("this is a text file, not SQLite\n").repeated(200) << false;
    // The explicit 16 keeps the zero byte that ends the SQLite signature; without a size the array
    // would stop at 15 bytes.
    QTest::addRow("truncated header") << QByteArray("SQLite format 3\0", 16) << false;
    QTest::addRow("a folder") << QByteArray() << true;
}

void tst_BellDatabase::unreadableFileIsReported()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, directory);
    QTemporaryDir dir;
    const QString path = dir.filePath("belvane.db");
    if (directory) {
        QVERIFY(QDir(dir.path()).mkdir("belvane.db"));
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    const QByteArray before = fileHash(path);

    BellDatabase db(QUuid::createUuid().toString());
    // SQLite reads a file's header when it first needs it, so bad content may surface in open() or
    // in createMissingTables(). The message check accepts the wording of either step.
    const bool usable = db.open(path) && db.createMissingTables();
    QVERIFY(!usable);
    QVERIFY2(db.errorString().startsWith(QStringLiteral("Veritabanı açılamadı"))
                 || db.errorString().contains(QStringLiteral("okunamadı")),
             qPrintable(db.errorString()));
    // Closed before hashing, for the same reason as the inner block in foreignDatabaseIsLeftAlone.
    db.close();
    QCOMPARE(fileHash(path), before);
}

QTEST_GUILESS_MAIN(tst_BellDatabase)
#include "tst_BellDatabase.moc"
