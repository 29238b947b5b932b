// Database errors in the user's language, SQLite's own reason after them and never the Qt
// driver's English: real SQLite errors on real files.
#include "core/store/SqlErrorText.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

namespace {

// A connection of its own to the file; the options are SQLite's connection options.
QSqlDatabase connection(const QString &file, const QString &options = {})
{
    // The random name keeps each connection separate. Under a shared name, opening a second one
    // would replace the first, and a test could not hold a lock against itself.
    QSqlDatabase db =
        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QUuid::createUuid().toString());
    db.setDatabaseName(file);
    db.setConnectOptions(options);
    // SQLite reads the file at the first statement, not here, so a garbage file still opens and
    // its error comes from the query.
    db.open();
    return db;
}

} // namespace

class tst_SqlErrorText : public QObject
{
    Q_OBJECT

private slots:
    void errorInWords_data();
    void errorInWords();
    void tableThatCannotBeRead_data();
    void tableThatCannotBeRead();
};

void tst_SqlErrorText::errorInWords_data()
{
    // Either SQL statements parted by '|', or the word "garbage" for a file that is no database.
    // Empty means no table is made.
    QTest::addColumn<QString>("setup");
    // Used only by the connection under test: the read-only row still creates its table through a
    // writable one.
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("words");

    const QString table = QStringLiteral("CREATE TABLE T (A INTEGER UNIQUE)");
    QTest::addRow("no such table") << QString() << QString() << "SELECT * FROM YOK"
                                   << "veritabanı hatası";
    QTest::addRow("unique") << table << QString() << "INSERT INTO T VALUES (1), (1)"
                            << "kayıt tablonun kurallarına uymuyor";
    QTest::addRow("read-only") << table << "QSQLITE_OPEN_READONLY"
                               << "INSERT INTO T VALUES (2)"
                               << "veritabanı dosyasına yazılamıyor (dosya ya da klasörü salt "
                                  "okunur)";
    // With no busy timeout the INSERT fails at once instead of waiting for the lock.
    QTest::addRow("held by another program")
        << table << "QSQLITE_BUSY_TIMEOUT=0"
        << "INSERT INTO T VALUES (3)"
        << "veritabanı dosyasını şu anda başka bir program kullanıyor";
    QTest::addRow("not a database") << "garbage" << QString() << "SELECT * FROM sqlite_master"
                                    << "veritabanı dosyası bozuk ya da bir veritabanı dosyası "
                                       "değil";
    // SQLite reports RAISE(ABORT) as a constraint failure, hence the same words as for the unique
    // row. The trigger's body contains a semicolon, so the setup is split at '|' instead.
    QTest::addRow("trigger's refusal")
        << table
               + "|CREATE TRIGGER held BEFORE INSERT ON T BEGIN SELECT RAISE(ABORT, "
                 "'T kilitli'); END"
        << QString() << "INSERT INTO T VALUES (4)"
        << "kayıt tablonun kurallarına uymuyor";
}

void tst_SqlErrorText::errorInWords()
{
    QFETCH(QString, setup);
    QFETCH(QString, options);
    QFETCH(QString, statement);
    QFETCH(QString, words);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("belvane.db"));
    if (setup == QLatin1String("garbage")) {
        // Leaving this block closes the file, so the bytes are on disk before a connection reads
        // them.
        QFile bytes(file);
        QVERIFY(bytes.open(QIODevice::WriteOnly));
        bytes.write(QByteArray(4096, '\x5a'));
    } else {
        QSqlDatabase db = connection(file);
        // The driver runs one statement per exec, so each part gets its own query.
        for (const QString &part : setup.split(QLatin1Char('|'), Qt::SkipEmptyParts))
            QVERIFY(QSqlQuery(db).exec(part));
        db.close();
    }
    // Another program holds the file for writing.
    QSqlDatabase holder = connection(file);
    QSqlQuery hold(holder);
    // The tag must match the row's name in the data function. EXCLUSIVE takes the lock right here;
    // a plain BEGIN would wait for the first access.
    if (QTest::currentDataTag() == QLatin1String("held by another program"))
        QVERIFY(hold.exec(QStringLiteral("BEGIN EXCLUSIVE")));

    QSqlDatabase db = connection(file, options);
    QSqlQuery query(db);
    QVERIFY(!query.exec(statement));
    const QString text = bell::sqlErrorText(query.lastError());
    // For the unique row: "kayıt tablonun kurallarına uymuyor (UNIQUE constraint failed: T.A)".
    QCOMPARE(text,
             words + QStringLiteral(" (") + query.lastError().databaseText() + QLatin1Char(')'));
    QVERIFY2(!text.contains(query.lastError().driverText()), qPrintable(text));
    if (QTest::currentDataTag() == QLatin1String("trigger's refusal"))
        QVERIFY2(text.contains(QStringLiteral("T kilitli")), qPrintable(text));

    // The statement is finished before its transaction ends. In rows that took no lock the
    // rollback has nothing to undo, and its result is ignored.
    hold.finish();
    holder.rollback();
}

void tst_SqlErrorText::tableThatCannotBeRead_data()
{
    QTest::addColumn<bool>("held");
    QTest::addRow("no such table") << false;
    QTest::addRow("held by another program") << true;
}

// Qt's table model says only "Unable to find table" when it cannot read a table's columns, with
// no code of SQLite's: the user reads it in Turkish, the table named.
void tst_SqlErrorText::tableThatCannotBeRead()
{
    QFETCH(bool, held);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("belvane.db"));
    QSqlDatabase holder = connection(file);
    QSqlQuery hold(holder);
    if (held) {
        // Created before the lock is taken, so here the table exists and only the lock keeps its
        // columns from being read.
        QVERIFY(hold.exec(QStringLiteral("CREATE TABLE SAATLER (REF INTEGER)")));
        QVERIFY(hold.exec(QStringLiteral("BEGIN EXCLUSIVE")));
    }

    QSqlDatabase db = connection(file, QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
    QSqlTableModel model(nullptr, db);
    // setTable returns nothing; a failure shows only in the model's lastError.
    model.setTable(QStringLiteral("SAATLER"));
    QVERIFY(model.lastError().isValid());
    // Both rows expect one sentence, since the model's error does not tell a missing table from a
    // locked one; hence its "olabilir" (may be).
    QCOMPARE(bell::sqlErrorText(model.lastError()),
             QStringLiteral("SAATLER tablosu okunamadı; dosyayı o anda başka bir program "
                            "kullanıyor olabilir"));

    hold.finish();
    holder.rollback();
}

QTEST_GUILESS_MAIN(tst_SqlErrorText)
#include "tst_SqlErrorText.moc"
