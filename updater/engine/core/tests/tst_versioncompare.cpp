/*
 * Checks version comparison at two levels: the static functions of VersionCompare, and a
 * TqvTravune component that gets its offered version from a parsed info line. The same pair of
 * versions is judged under three formats, which can disagree: part by part as integers, as text in
 * byte order, or as one floating-point number. Separate tables pin down how a single part and a
 * whole number are read, since those readings explain many results in the comparison table. The
 * component test then checks that the answer and the no-update signal agree.
 */
#include "core/VersionCompare.h"
#include "core/qvTravune.h"

#include <QSignalSpy>
#include <QTest>

using namespace travune;

// Qt Test finds the tests through the meta-object, so they must stay private slots, and the
// generated moc file has to be included at the end because the class is declared in a source file.
// A slot ending in _data fills the table for the slot of the same name without that ending, which
// then runs once per row.
class VersionCompareTest : public QObject
{
    Q_OBJECT

private slots:
    void isNewer_data();
    void isNewer();
    void readPart_data();
    void readPart();
    void readNumber_data();
    void readNumber();
    void noUpdateFoundOnceWhenNotNewer_data();
    void noUpdateFoundOnceWhenNotNewer();
};

void VersionCompareTest::isNewer_data()
{
    // Values are streamed into a row in the order the columns are declared here, and the test
    // fetches them by these names. The last three columns hold the expected answer for each
    // format.
    QTest::addColumn<QString>("installed");
    QTest::addColumn<QString>("offered");
    QTest::addColumn<bool>("standard");
    QTest::addColumn<bool>("string");
    QTest::addColumn<bool>("number");

    // The examples every format must agree with.
    QTest::addRow("1.2.3 -> 1.2.4") << "1.2.3"
                                    << "1.2.4" << true << true << false;
    QTest::addRow("1.2.3 -> 1.3.0") << "1.2.3"
                                    << "1.3.0" << true << true << false;
    QTest::addRow("1.2.3 -> 1.2.3") << "1.2.3"
                                    << "1.2.3" << false << false << false;
    QTest::addRow("1.2.3 -> 1.1.9") << "1.2.3"
                                    << "1.1.9" << false << false << false;
    // The formats split here: as parts 10 is above 9, as text '1' sorts below '9', and as a number
    // 1.10 is 1.1, which is below 1.9.
    QTest::addRow("1.9 -> 1.10") << "1.9"
                                 << "1.10" << true << false << false;
    QTest::addRow("1.10 -> 1.9") << "1.10"
                                 << "1.9" << false << true << true;
    QTest::addRow("2.0 -> 10.0") << "2.0"
                                 << "10.0" << true << false << true;
    QTest::addRow("0.9 -> 1.0") << "0.9"
                                << "1.0" << true << true << true;
    // The part "x" reads as 0, so by parts 1.2.0 is older than 1.2.3, while as text 'x' sorts
    // above '3'. Neither a third part nor a letter fits a floating-point number, so the number
    // format answers false.
    QTest::addRow("1.2.3 -> 1.2.x") << "1.2.3"
                                    << "1.2.x" << false << true << false;
    QTest::addRow("1.2.x -> 1.2.3") << "1.2.x"
                                    << "1.2.3" << true << false << false;

    // Different numbers of parts: missing parts count as 0.
    QTest::addRow("1.2 -> 1.2.1") << "1.2"
                                  << "1.2.1" << true << true << false;
    QTest::addRow("1.2.1 -> 1.2") << "1.2.1"
                                  << "1.2" << false << false << false;
    // Equal by parts, but in text order a string that merely continues the other one is greater.
    QTest::addRow("1.2 -> 1.2.0") << "1.2"
                                  << "1.2.0" << false << true << false;
    QTest::addRow("1.2.0 -> 1.2") << "1.2.0"
                                  << "1.2" << false << false << false;
    QTest::addRow("1 -> 1.0.0.1") << "1"
                                  << "1.0.0.1" << true << true << false;
    QTest::addRow("2 -> 1.9.9") << "2"
                                << "1.9.9" << false << false << false;
    QTest::addRow("1.0 -> 1.0.0") << "1.0"
                                  << "1.0.0" << false << true << false;

    QTest::addRow("1.2.9 -> 1.2.10") << "1.2.9"
                                     << "1.2.10" << true << false << false;
    // $A is 10 and 0x0B is 11, so the offered version is newer by parts. The text result comes
    // from '$' sorting below '0'.
    QTest::addRow("hex parts") << "1.$A"
                               << "1.0x0B" << true << true << false;
    QTest::addRow("empty parts read 0") << "1..2"
                                        << "1.0.3" << true << true << false;
    // 99999999999 does not fit an int, so the comparison by parts sees 1.0 against 1.5. The number
    // format has no such limit here and sees almost 2 against 1.5.
    QTest::addRow("out of range reads 0") << "1.5"
                                          << "1.99999999999" << false << true << true;
    QTest::addRow("negative part") << "1.-1"
                                   << "1.0" << true << true << false;
    QTest::addRow("empty installed") << ""
                                     << "1" << true << true << false;
    QTest::addRow("both empty") << ""
                                << "" << false << false << false;
    // By parts both "0a" and "0A" read as 0 and tie. As text 'A' (41) sorts below 'a' (61), so the
    // offered version is not newer.
    QTest::addRow("case matters in text order") << "1.0a"
                                                << "1.0A" << false << false << false;
    // Text order is that of the Windows-1254 bytes, not of the Unicode code points.
    QTest::addRow("Ğ (D0) below ü (FC)") << "1.0ü"
                                         << "1.0Ğ" << false << false << false;
    QTest::addRow("ü (FC) above Ğ (D0)") << "1.0Ğ"
                                         << "1.0ü" << false << true << false;
    QTest::addRow("€ (80) below ı (FD)") << "1.0ı"
                                         << "1.0€" << false << false << false;
    // The replacement '?' is 3F, below 'a' at 61, so the offered text is newer. By code point ā
    // (U+0101) would be above 'a' and the answer would flip.
    QTest::addRow("outside the code page reads ?") << "1.0ā"
                                                   << "1.0a" << false << true << false;
    QTest::addRow("leading blank before a number") << "1.5"
                                                   << " 1.6" << true << false << true;
    // The part "6 " reads as 0, giving 1.0 against 1.5, and the whole text does not convert to a
    // number either. Text order is decided earlier, at '6' against '5'.
    QTest::addRow("trailing blank after a number") << "1.5"
                                                   << "1.6 " << false << true << false;
    QTest::addRow("exponent") << "1.5"
                              << "2e0" << false << true << true;
}

void VersionCompareTest::isNewer()
{
    QFETCH(QString, installed);
    QFETCH(QString, offered);
    QFETCH(bool, standard);
    QFETCH(bool, string);
    QFETCH(bool, number);
    // QCOMPARE leaves the function on a mismatch, so a failing row reports the first format that
    // differs and the later ones go unchecked.
    QCOMPARE(VersionCompare::isNewer(installed, offered, vfStandard), standard);
    QCOMPARE(VersionCompare::isNewer(installed, offered, vfString), string);
    QCOMPARE(VersionCompare::isNewer(installed, offered, vfNumber), number);
}

// Text that is not entirely a valid int reads as 0 instead of reporting an error, so a bad part
// cannot be told apart from a real 0.
void VersionCompareTest::readPart_data()
{
    QTest::addColumn<QString>("part");
    QTest::addColumn<int>("value");

    QTest::addRow("decimal") << "42" << 42;
    QTest::addRow("leading blanks and sign") << "  -7" << -7;
    QTest::addRow("plus sign") << "+7" << 7;
    QTest::addRow("$ hex") << "$1f" << 31;
    QTest::addRow("x hex") << "xFF" << 255;
    QTest::addRow("0X hex") << "0X10" << 16;
    QTest::addRow("largest") << "2147483647" << 2147483647;
    // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
    // would not give an int expression.
    QTest::addRow("smallest") << "-2147483648" << int(-2147483647 - 1);
    QTest::addRow("one past largest") << "2147483648" << 0;
    QTest::addRow("very long") << "99999999999999999999999" << 0;
    // Blanks are accepted before the digits but not after them.
    QTest::addRow("trailing blank") << "5 " << 0;
    QTest::addRow("letters") << "5a" << 0;
    QTest::addRow("sign only") << "-" << 0;
    QTest::addRow("prefix only") << "0x" << 0;
    QTest::addRow("empty") << "" << 0;
}

void VersionCompareTest::readPart()
{
    QFETCH(QString, part);
    QFETCH(int, value);
    QCOMPARE(VersionCompare::readPart(part), value);
}

// Unlike a part, a whole number reports failure separately, so a text that does not convert
// differs from a real 0. In rows that must fail, the value column is only a filler.
void VersionCompareTest::readNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("converts");
    QTest::addColumn<double>("value");

    QTest::addRow("plain") << "1.5" << true << 1.5;
    QTest::addRow("leading blanks and sign") << "  -2.25" << true << -2.25;
    QTest::addRow("exponent") << "1.5E+2" << true << 150.0;
    QTest::addRow("no fraction digits") << "3." << true << 3.0;
    QTest::addRow("no integer digits") << ".5" << true << 0.5;
    QTest::addRow("three parts") << "1.2.3" << false << 0.0;
    QTest::addRow("trailing blank") << "1.6 " << false << 0.0;
    QTest::addRow("comma") << "1,5" << false << 0.0;
    QTest::addRow("empty") << "" << false << 0.0;
    QTest::addRow("exponent without digits") << "1e" << false << 0.0;
    // A result too large for a double counts as a failed conversion, not as infinity.
    QTest::addRow("overflow") << "1e999" << false << 0.0;
    QTest::addRow("infinity word") << "inf" << false << 0.0;
}

void VersionCompareTest::readNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, converts);
    QFETCH(double, value);
    const std::optional<double> got = VersionCompare::readNumber(text);
    QCOMPARE(got.has_value(), converts);
    // The check above has already returned if the two flags differ, so the optional holds a value
    // whenever this branch is taken. Reading an empty one would be undefined behaviour.
    if (converts)
        QCOMPARE(*got, value);
}

void VersionCompareTest::noUpdateFoundOnceWhenNotNewer_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("installed");
    QTest::addColumn<QString>("offered");
    QTest::addColumn<bool>("newer");

    // These versions differ in one digit at most, so all three formats must give the same answer
    // and one set of expectations serves them all.
    for (const auto &[format, name] :
         {std::pair{vfStandard, "standard"}, std::pair{vfString, "string"},
          std::pair{vfNumber, "number"}}) {
        // The name is a printf-style format, filled with the format's name to keep rows distinct.
        // The enum is cast because the column is declared as int and the streamed type must match
        // it.
        QTest::addRow("%s equal", name) << int(format) << "1.5"
                                        << "1.5" << false;
        QTest::addRow("%s older", name) << int(format) << "1.5"
                                        << "1.4" << false;
        QTest::addRow("%s newer", name) << int(format) << "1.5"
                                        << "1.6" << true;
    }
    // A version that cannot be read as a number makes the answer "not newer", even with 9 offered,
    // and the signal is still expected once.
    QTest::addRow("number, installed does not convert") << int(vfNumber) << "1.2.3"
                                                        << "9" << false;
    QTest::addRow("number, offered does not convert") << int(vfNumber) << "1.5"
                                                      << "x" << false;
}

void VersionCompareTest::noUpdateFoundOnceWhenNotNewer()
{
    QFETCH(int, format);
    QFETCH(QString, installed);
    QFETCH(QString, offered);
    QFETCH(bool, newer);

    TqvTravune component;
    component.ProductInfo().SetVersionFormat(TqvVersionFormat(format));
    component.ProductInfo().SetVersion(installed);
    // The offered version enters through a meta line, as page content would, so parsing has to run
    // before the comparison.
    component.InfoLines() = {"<META NAME=\"qvVersion\" CONTENT=\"" + offered.toUtf8() + "\">"};
    component.ParseInfo();
    // Confirms the parsed version first, so that a parsing failure is not mistaken for a wrong
    // comparison.
    QCOMPARE(component.WebVersion(), offered);

    // The spy counts from its creation, so it is set up after parsing and just before the call
    // whose signal is being counted.
    QSignalSpy noUpdate(&component, &TqvTravune::OnNoUpdateFound);
    QCOMPARE(component.IsNewerVersion(), newer);
    QCOMPARE(noUpdate.count(), newer ? 0 : 1);
    // The comparison works on copies: nothing it reads changes.
    QCOMPARE(component.ProductInfo().Version(), installed);
    QCOMPARE(component.WebVersion(), offered);
}

// Runs the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(VersionCompareTest)
#include "tst_versioncompare.moc"
