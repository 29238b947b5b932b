/*
 * Checks how rings are stored in ZIL_GECMISI, trimmed to a fixed number of rows, listed by date
 * range and exported as CSV. Each test opens its own FullTestDatabase and puts a RingHistory on
 * its connection, so no rows pass from one test to the next. Rows go in through append(), except
 * for the bulk of old ones, which SQL inserts directly. They are read back by plain SQL, through
 * RingHistoryModel or from the bytes that writeCsv() puts into a buffer, so that the stored form,
 * the shown form and the exported form are each pinned separately.
 */
#include "core/ring/RingHistory.h"
#include "core/ring/RingHistoryModel.h"
#include "support/bell/TestDatabase.h"

#include <QBuffer>
#include <QSqlQuery>
#include <QTest>

using bell::DateRange;
using bell::RingHistory;
using bell::RingRecord;
using bell::RingResult;
using testsupport::FullTestDatabase;

namespace {

// Builds a complete scheduled ring, which tests then alter where they need to. The time must be
// given with its milliseconds, or it does not parse and the record carries an invalid time.
RingRecord record(const QString &at, RingResult result, const QString &message = {})
{
    RingRecord r;
    r.time = QDateTime::fromString(at, QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    r.scheduleRef = 7;
    r.weekday = 1;
    r.bellTime = QTime(8, 30);
    r.bellType = 2;
    r.file = QStringLiteral("/zil/okul-zili.ogg");
    r.result = result;
    r.message = message;
    return r;
}

} // namespace

// A slot whose name ends in _data supplies the rows for the test of the same name, which runs once
// for each row.
class tst_RingHistory : public QObject
{
    Q_OBJECT

private slots:
    void appendStoresTheRow();
    void keepsTheNewestRows_data();
    void keepsTheNewestRows();
    void listIsNewestFirstWithinTheRange_data();
    void listIsNewestFirstWithinTheRange();
    void csvQuotesWhatSpreadsheetsWouldSplit();
    void csvKeepsFormulasAsText_data();
    void csvKeepsFormulasAsText();
    void csvReportsAFailedWrite();
};

void tst_RingHistory::appendStoresTheRow()
{
    FullTestDatabase t;
    QVERIFY(t.open());
    RingHistory history(t.db.database());
    // The ring's time and the bell's time differ on purpose: ZAMAN must hold 08:29:52.125, when it
    // rang, and SAAT 08:30:00, when the schedule has the bell.
    QVERIFY2(history.append(record("2027-01-04 08:29:52.125", RingResult::Rang)),
             qPrintable(history.errorString()));
    // scheduleRef, weekday and bellTime stay at their defaults, to be checked as NULL below. The 5
    // milliseconds must come out as .005, padded to three digits, and the Turkish letters must
    // survive the round trip.
    RingRecord test;
    test.time = QDateTime(QDate(2027, 1, 4), QTime(9, 0, 1, 5));
    test.bellType = 3;
    test.file = QStringLiteral("/zil/çıkış.ogg");
    test.result = RingResult::Failed;
    test.message = QStringLiteral("Zil dosyası bulunamadı");
    QVERIFY(history.append(test));

    QSqlQuery query(t.db.database());
    QVERIFY(
        query.exec("SELECT ZAMAN, SAAT_REF, GUN, SAAT, TIP, DOSYA, SONUC, MESAJ FROM ZIL_GECMISI "
                   "ORDER BY REF"));
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toString(), QStringLiteral("2027-01-04 08:29:52.125"));
    QCOMPARE(query.value(1).toInt(), 7);
    QCOMPARE(query.value(3).toString(), QStringLiteral("08:30:00"));
    QCOMPARE(query.value(6).toString(), QStringLiteral("CALDI"));
    QVERIFY(query.next());
    // A test ring has no schedule row; what it lacks is stored as NULL.
    QCOMPARE(query.value(0).toString(), QStringLiteral("2027-01-04 09:00:01.005"));
    QVERIFY(query.value(1).isNull());
    QVERIFY(query.value(2).isNull());
    QVERIFY(query.value(3).isNull());
    QCOMPARE(query.value(5).toString(), QStringLiteral("/zil/çıkış.ogg"));
    QCOMPARE(query.value(6).toString(), QStringLiteral("HATA"));
    QCOMPARE(query.value(7).toString(), QStringLiteral("Zil dosyası bulunamadı"));

    // Each result has its agreed code.
    const QList<QPair<RingResult, QString>> codes{{RingResult::Rang, "CALDI"},
                                                  {RingResult::Failed, "HATA"},
                                                  {RingResult::Skipped, "ATLANDI"},
                                                  {RingResult::Test, "DENEME"}};
    // The codes are what lies in the database, so changing one would leave rows already written
    // with a code that no longer matches.
    for (const auto &[result, code] : codes)
        QCOMPARE(bell::ringResultCode(result), code);
}

// refStep is the distance between the REF values of neighbouring old rows.
void tst_RingHistory::keepsTheNewestRows_data()
{
    QTest::addColumn<int>("refStep");
    QTest::addRow("consecutive") << 1;
    // Rows that other tools deleted leave gaps in REF; the newest 20,000 are kept all the same.
    QTest::addRow("with gaps") << 3;
}

void tst_RingHistory::keepsTheNewestRows()
{
    QFETCH(int, refStep);
    FullTestDatabase t;
    QVERIFY(t.open());
    // Two below the limit, so that the five appends cross it: 19,998 + 5 = 20,003 rows, of which
    // three must go. With a step of 3 the old REF values run up to 59,994; a cut at the newest REF
    // minus 20,000 would then leave about a third of the rows, while with a step of 1 it would
    // look right.
    const int old = RingHistory::KeptRows - 2;
    // One recursive statement fills the table quickly and goes around append(), so nothing is
    // trimmed before the loop below. The number in each message tells afterwards which rows
    // survived.
    QVERIFY(
        t.exec(QStringLiteral(
                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                   "INSERT INTO ZIL_GECMISI (REF, ZAMAN, SONUC, MESAJ) "
                   "SELECT i * %2, '2027-01-01 08:00:00.000', 'CALDI', 'eski ' || i FROM n")
                   .arg(old)
                   .arg(refStep)));
    RingHistory history(t.db.database());
    for (int i = 0; i < 5; ++i)
        QVERIFY2(history.append(record("2027-01-04 08:30:00.000", RingResult::Rang,
                                       QStringLiteral("yeni %1").arg(i))),
                 qPrintable(history.errorString()));

    // The limit holds exactly after the last append: the trimming removes neither too few rows nor
    // too many.
    QCOMPARE(t.scalar("SELECT count(*) FROM ZIL_GECMISI").toInt(), RingHistory::KeptRows);
    // The three oldest went; the next one and every new row stayed.
    QCOMPARE(t.scalar("SELECT MESAJ FROM ZIL_GECMISI ORDER BY REF LIMIT 1").toString(),
             QStringLiteral("eski 4"));
    QCOMPARE(t.scalar("SELECT count(*) FROM ZIL_GECMISI WHERE MESAJ LIKE 'yeni %'").toInt(), 5);
}

// An invalid QDate leaves that end of the range open. The messages are in the order expected on
// screen, newest first.
void tst_RingHistory::listIsNewestFirstWithinTheRange_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QStringList>("messages");
    const QDate monday(2027, 1, 4);
    QTest::addRow("everything") << QDate() << QDate() << QStringList{"e", "d", "b", "c", "a"};
    // Both end days count in full: "c" at 00:00:00.000 and "d" at 23:59:59.999 belong to Monday,
    // while "a", one millisecond before it, and "e", one after, do not.
    QTest::addRow("one day, both ends of it") << monday << monday << QStringList{"d", "b", "c"};
    QTest::addRow("from a day on") << monday.addDays(1) << QDate() << QStringList{"e"};
    QTest::addRow("up to a day") << QDate() << monday.addDays(-1) << QStringList{"a"};
    QTest::addRow("a day without rings") << monday.addDays(5) << monday.addDays(5) << QStringList{};
}

void tst_RingHistory::listIsNewestFirstWithinTheRange()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QStringList, messages);
    FullTestDatabase t;
    QVERIFY(t.open());
    RingHistory history(t.db.database());
    // Written in this order; "c" carries an earlier clock time than "b" (the clock was set back,
    // or its row was held until the database took it), and the list follows the time of the
    // ring.
    const QList<QPair<QString, QString>> rows{{"2027-01-03 23:59:59.999", "a"},
                                              {"2027-01-04 08:00:00.000", "b"},
                                              {"2027-01-04 00:00:00.000", "c"},
                                              {"2027-01-04 23:59:59.999", "d"},
                                              {"2027-01-05 00:00:00.000", "e"}};
    for (const auto &[at, message] : rows)
        QVERIFY(history.append(record(at, RingResult::Skipped, message)));

    bell::RingHistoryModel model(t.db.database());
    QVERIFY2(model.setRange({from, to}), qPrintable(model.errorString()));
    // rowCount() covers the rows fetched so far, so everything is fetched before the rows are
    // counted and compared.
    while (model.canFetchMore())
        model.fetchMore();
    QStringList shown;
    for (int row = 0; row < model.rowCount(); ++row)
        shown << model.index(row, bell::RingHistoryModel::ColumnMessage).data().toString();
    QCOMPARE(shown, messages);
    // There is no row 0 to look at when the range is empty. The weekday shown is the stored one,
    // not one worked out from the date: record() gives every row weekday 1, so even "e", a
    // Tuesday, reads Pazartesi.
    if (!messages.isEmpty()) {
        // The list reads as the user reads: dates, weekday names and results in words.
        QCOMPARE(model.index(0, bell::RingHistoryModel::ColumnWeekday).data().toString(),
                 QStringLiteral("Pazartesi"));
        QCOMPARE(model.index(0, bell::RingHistoryModel::ColumnResult).data().toString(),
                 bell::ringResultText(QStringLiteral("ATLANDI")));
        QVERIFY(model.headerData(bell::RingHistoryModel::ColumnResult, Qt::Horizontal).toString()
                == QStringLiteral("Sonuç"));
    }
    // The history is a record of what happened, so its cells must not be editable in the view.
    QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsEditable));
}

void tst_RingHistory::csvQuotesWhatSpreadsheetsWouldSplit()
{
    FullTestDatabase t;
    QVERIFY(t.open());
    RingHistory history(t.db.database());
    RingRecord first = record("2027-01-04 08:30:00.000", RingResult::Rang);
    first.file = QStringLiteral("/home/öğretmen/zil, sabah.ogg");
    QVERIFY(history.append(first));
    // This message has both characters that force quoting inside a cell: double quotes, which are
    // doubled, and a line feed, which stays as it is.
    RingRecord second =
        record("2027-01-04 09:10:00.500", RingResult::Failed,
               QStringLiteral("Zil dosyası açılamadı: \"x.ogg\"\nBilinmeyen hata kodu"));
    // With no schedule row, weekday 0 and an invalid time, the three values must become empty
    // cells; the commas remain so that later columns keep their places.
    second.scheduleRef.reset();
    second.weekday = 0;
    second.bellTime = QTime();
    QVERIFY(history.append(second));

    QBuffer out;
    QVERIFY(out.open(QIODevice::WriteOnly));
    // An empty range exports the whole history.
    QVERIFY2(history.writeCsv(&out, {}), qPrintable(history.errorString()));
    // The three leading bytes are the UTF-8 byte order mark, by which spreadsheets recognise the
    // encoding of the Turkish letters. The later ring comes first, as in the list. Records end in
    // CR LF, while the line break inside the quoted message is a bare LF. The file name is quoted
    // because of its comma, and the empty message leaves a trailing comma.
    const QByteArray expected =
        QByteArray("\xEF\xBB\xBF")
        + QStringLiteral(
              "Zaman,Gün,Saat,Çeşit,Dosya,Sonuç,Mesaj\r\n"
              "2027-01-04 09:10:00.500,,,2,/zil/okul-zili.ogg,%1,\"Zil dosyası açılamadı: "
              "\"\"x.ogg\"\"\nBilinmeyen hata kodu\"\r\n"
              "2027-01-04 08:30:00.000,Pazartesi,08:30:00,2,\"/home/öğretmen/zil, "
              "sabah.ogg\",%2,\r\n")
              .arg(bell::ringResultText("HATA"), bell::ringResultText("CALDI"))
              .toUtf8();
    QCOMPARE(out.data(), expected);
}

// Each row pairs a file name with the cell expected for it, including any quotes around the cell.
void tst_RingHistory::csvKeepsFormulasAsText_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("cell");

    // The apostrophe is put in front first and the quoting comes after it, so it ends up inside
    // the quotes. It is the double quotes in the name that force the quoting; a semicolon alone
    // would not be a separator here.
    QTest::addRow("=") << "=HYPERLINK(\"http://127.0.0.1/x\";\"zil\")"
                       << "\"'=HYPERLINK(\"\"http://127.0.0.1/x\"\";\"\"zil\"\")\"";
    QTest::addRow("+") << "+90 zil.ogg"
                       << "'+90 zil.ogg";
    // Nothing in this name needs quoting, so the apostrophe is the whole change.
    QTest::addRow("-") << "-2+3.ogg"
                       << "'-2+3.ogg";
    QTest::addRow("@") << "@SUM(1,2).ogg"
                       << "\"'@SUM(1,2).ogg\"";
    QTest::addRow("tab") << "\tzil.ogg"
                         << "'\tzil.ogg";
    // A carriage return needs both: the apostrophe as a first character and the quotes as a line
    // break. The tab above gets the apostrophe alone.
    QTest::addRow("carriage return") << "\rzil.ogg"
                                     << "\"'\rzil.ogg\"";
    // The characters matter at the start of a cell; further in they must leave the name untouched.
    QTest::addRow("inside, not first") << "/zil/a=b+c-d@e.ogg"
                                       << "/zil/a=b+c-d@e.ogg";
}

// A cell that a spreadsheet would run as a formula is written so that it stays text.
void tst_RingHistory::csvKeepsFormulasAsText()
{
    QFETCH(QString, file);
    QFETCH(QString, cell);

    FullTestDatabase t;
    QVERIFY(t.open());
    RingHistory history(t.db.database());
    // The same text serves as the message and as the file, so one row checks both free-text
    // columns.
    RingRecord rang = record("2027-01-04 08:30:00.000", RingResult::Rang, file);
    rang.file = file;
    QVERIFY(history.append(rang));
    QBuffer out;
    QVERIFY(out.open(QIODevice::WriteOnly));
    QVERIFY2(history.writeCsv(&out, {}), qPrintable(history.errorString()));
    // Part 0 is the heading, part 1 the single ring. Splitting at the full CR LF keeps the row
    // with a lone carriage return in one piece.
    const QString line = QString::fromUtf8(out.data()).split(QStringLiteral("\r\n")).value(1);
    // The file's name and the message, the fifth and the last cells.
    const QString expected = QStringLiteral("2027-01-04 08:30:00.000,Pazartesi,08:30:00,2,%1,%2,%1")
                                 .arg(cell, bell::ringResultText("CALDI"));
    QCOMPARE(line, expected);
}

void tst_RingHistory::csvReportsAFailedWrite()
{
    FullTestDatabase t;
    QVERIFY(t.open());
    RingHistory history(t.db.database());
    QVERIFY(history.append(record("2027-01-04 08:30:00.000", RingResult::Rang)));
    // A buffer opened for reading refuses writes, which stands for a disk or device that fails
    // during the export.
    QBuffer readOnly;
    QVERIFY(readOnly.open(QIODevice::ReadOnly));
    // Has to be set before the write that triggers the warning. QTest also fails the test if the
    // announced message never comes, so this shows that a write was really attempted.
    QTest::ignoreMessage(QtWarningMsg, "QIODevice::write (QBuffer): ReadOnly device");
    QVERIFY(!history.writeCsv(&readOnly, {}));
    QVERIFY2(history.errorString().startsWith(QStringLiteral("Zil geçmişi dışa aktarılamadı")),
             qPrintable(history.errorString()));
}

QTEST_GUILESS_MAIN(tst_RingHistory)
#include "tst_RingHistory.moc"
