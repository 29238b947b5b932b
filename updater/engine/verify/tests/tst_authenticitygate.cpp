/*
 * Runs the gate over files signed with real key pairs and checks both of its entries.
 * initTestCase() makes two key pairs and one signature from each over the same content, and the
 * tests copy these into fresh work folders. The table test sends each case through
 * passForProgram() and pass() and expects the same error, text and cleanup from both. The last
 * test leaves out the key beside the program.
 */
#include "verify/AuthenticityGate.h"

#include "support/FileContents.h"
#include "support/MinisignTool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using namespace travune::verify;
using testsupport::readAll;
using testsupport::runMinisign;
using testsupport::writeAll;

// Lets the enum travel through the test table, whose cells are handled by meta-type.
Q_DECLARE_METATYPE(minisign::VerifyError)

// The updater's three roads (the component's launch, the replacement, the check without a
// window) all pass a download through this gate: the replacement and the check with the key
// beside the installed program, the launch with the key given as text. The two entries must
// give the same answer for the same files, and a refused download must leave no copy.
class TestAuthenticityGate : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sameAnswerForKeyBesideProgramAndKeyGiven_data();
    void sameAnswerForKeyBesideProgramAndKeyGiven();
    void missingKeyBesideProgramIsRefused();

private:
    QString keys(const QString &name) const { return m_keys.filePath(name); }

    // Shared by the tests: initTestCase() fills it and the tests only copy out of it. The folder
    // goes with the test object.
    QTemporaryDir m_keys;
};

void TestAuthenticityGate::initTestCase()
{
    QVERIFY(m_keys.isValid());
    // -W makes key pairs without a password, so the tool has nothing to ask for while the test
    // runs.
    for (const char *key : {"yayinci", "baska"})
        QCOMPARE(runMinisign({"-G", "-W", "-f", "-p", keys(QString(key) + ".pub"), "-s",
                              keys(QString(key) + ".key")}),
                 0);
    // The signatures cover exactly these 5007 bytes, so this expression must stay equal to the one
    // in the data function.
    QVERIFY(writeAll(keys("tool.bin"), QByteArray(5000, 'x') + "program"));
    QCOMPARE(runMinisign({"-S", "-s", keys("yayinci.key"), "-m", keys("tool.bin")}), 0);
    // Both signing runs write tool.bin.minisig, so the first signature is moved away before the
    // second run takes the name.
    QVERIFY(QFile::rename(keys("tool.bin.minisig"), keys("yayinci.minisig")));
    QCOMPARE(runMinisign({"-S", "-s", keys("baska.key"), "-m", keys("tool.bin")}), 0);
    QVERIFY(QFile::rename(keys("tool.bin.minisig"), keys("baska.minisig")));
}

void TestAuthenticityGate::sameAnswerForKeyBesideProgramAndKeyGiven_data()
{
    QTest::addColumn<QByteArray>("download");
    QTest::addColumn<QString>("signature"); // a file in the key folder; empty: none
    QTest::addColumn<QString>("publicKey"); // a file in the key folder
    QTest::addColumn<minisign::VerifyError>("error");

    const QByteArray program = QByteArray(5000, 'x') + "program";
    using minisign::VerifyError;
    QTest::addRow("signed by the publisher") << program << "yayinci.minisig"
                                             << "yayinci.pub" << VerifyError::None;
    // One byte more than what was signed, under the right key: only the content can be at fault.
    QTest::addRow("tampered") << program + "!"
                              << "yayinci.minisig"
                              << "yayinci.pub" << VerifyError::BadSignature;
    // This signature does fit the content; the refusal has to come from the key it names.
    QTest::addRow("signed by another key") << program << "baska.minisig"
                                           << "yayinci.pub" << VerifyError::KeyMismatch;
    // With an empty column the test puts no signature file beside the download.
    QTest::addRow("no signature") << program << ""
                                  << "yayinci.pub" << VerifyError::SignatureUnreadable;
    // The key file exists and can be read here, so the error must be KeyMalformed and not
    // KeyUnreadable.
    QTest::addRow("signature in place of the key")
        << program << "yayinci.minisig"
        << "yayinci.minisig" << VerifyError::KeyMalformed;
}

void TestAuthenticityGate::sameAnswerForKeyBesideProgramAndKeyGiven()
{
    QFETCH(QByteArray, download);
    QFETCH(QString, signature);
    QFETCH(QString, publicKey);
    QFETCH(minisign::VerifyError, error);

    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QDir dir(work.path());
    QVERIFY(dir.mkpath("Uygulama") && dir.mkpath("gecici"));
    const QString program = dir.filePath("Uygulama/tool.exe");
    const QString downloaded = dir.filePath("gecici/tool.exe");
    QVERIFY(writeAll(program, "installed"));
    // The suffixes are spelled out here and for the signature instead of taken from the gate, so a
    // changed constant there makes the test fail.
    QVERIFY(QFile::copy(keys(publicKey), program + ".pub"));
    QVERIFY(writeAll(downloaded, download));
    if (!signature.isEmpty())
        QVERIFY(QFile::copy(keys(signature), downloaded + ".minisig"));

    // Private copies as the launch makes them; their folders are removed at the end.
    QStringList staged;
    // Keeps each path, because a refused GateResult does not carry one and the test still has to
    // see that the file is gone.
    const auto stage = [&](const QString &download) {
        staged << AuthenticityGate::privateCopy(download);
        return staged.last();
    };
    // rmdir() takes only empty folders, so it relies on the copies being removed before. The guard
    // also runs when a failed check leaves the function early.
    const auto removeFolders = qScopeGuard([&] {
        for (const QString &copy : staged)
            QDir().rmdir(QFileInfo(copy).absolutePath());
    });
    const QString signatureFile = AuthenticityGate::signatureFileFor(downloaded);
    const GateResult beside =
        AuthenticityGate::passForProgram(downloaded, signatureFile, program, stage);
    const GateResult given =
        AuthenticityGate::pass(downloaded, signatureFile, readAll(keys(publicKey)), stage);
    // One staging for each entry, also in the refused cases, since pass() stages before it looks
    // at key or signature.
    QCOMPARE(staged.size(), 2);

    for (const GateResult *result : {&beside, &given}) {
        QCOMPARE(result->verifyResult().error(), error);
        QCOMPARE(result->ok(), error == minisign::VerifyError::None);
        // The first round compares beside with itself; the second is the one that compares the two
        // entries.
        QCOMPARE(result->errorString(), beside.errorString());
        if (result->ok()) {
            QVERIFY(result->copy() != downloaded);
            QCOMPARE(readAll(result->copy()), download);
            // A passed copy belongs to the caller, here the test.
            QVERIFY(QFile::remove(result->copy()));
        } else {
            QCOMPARE(result->outcome(), GateResult::Outcome::Refused);
            QVERIFY(result->copy().isEmpty());
            // Both entries have already run, so neither copy may be left, whichever result is
            // being looked at.
            for (const QString &copy : staged)
                QVERIFY(!QFile::exists(copy));
        }
    }
}

// The key is the one beside the installed program: a key that came with the download is not
// taken in its place.
void TestAuthenticityGate::missingKeyBesideProgramIsRefused()
{
    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QString program = work.filePath("tool.exe");
    const QString downloaded = work.filePath("tool-1.0.7.exe");
    QVERIFY(writeAll(program, "installed"));
    QVERIFY(QFile::copy(keys("tool.bin"), downloaded));
    QVERIFY(QFile::copy(keys("yayinci.minisig"), downloaded + ".minisig"));
    // Download, signature and this key fit one another, so the gate would pass if it took this
    // key. The missing tool.exe.pub is the only ground for refusal.
    QVERIFY(QFile::copy(keys("yayinci.pub"), downloaded + ".pub"));

    QString staged;
    const GateResult result = AuthenticityGate::passForProgram(
        downloaded, AuthenticityGate::signatureFileFor(downloaded), program,
        [&](const QString &download) { return staged = AuthenticityGate::privateCopy(download); });
    QCOMPARE(result.outcome(), GateResult::Outcome::Refused);
    QCOMPARE(result.verifyResult().error(), minisign::VerifyError::KeyUnreadable);
    // The copy was made even though no key could be read; without this check the next one would
    // prove nothing.
    QVERIFY(!staged.isEmpty());
    QVERIFY(!QFile::exists(staged));
    QDir().rmdir(QFileInfo(staged).absolutePath());
}

QTEST_GUILESS_MAIN(TestAuthenticityGate)
#include "tst_authenticitygate.moc"
