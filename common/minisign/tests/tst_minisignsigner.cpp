/*
 * Tests reading keys and signing against the minisign tool itself, so that agreement with the real
 * format is checked and not just agreement between the two halves of this code. initTestCase()
 * lets the tool make one key pair without a password and one with, plus a data file, in a
 * temporary directory that the other tests share. The damage tests then edit decoded key bytes and
 * expect a particular error for each.
 */
#include "minisign/SecretKey.h"
#include "minisign/Signer.h"
#include "support/FileContents.h"
#include "support/MinisignTool.h"

#include <QBuffer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace minisign;
using testsupport::readAll;
using testsupport::writeAll;

// Lets KeyError be a column type in the test data, as used by damagedKey_data().
Q_DECLARE_METATYPE(minisign::KeyError)

namespace {

// Holds letters outside ASCII, so the tool and read() must derive from the same bytes for the key
// to open.
const QByteArray Password = "gizli parola çğü";

using testsupport::runMinisign;

// Changes the decoded key bytes of a key file.
QByteArray editKey(const QByteArray &text, const std::function<void(QByteArray &)> &edit)
{
    // Only the second line is decoded and replaced. The checksum is not updated, so an edit
    // reaches read() as plain damage.
    QList<QByteArray> lines = text.split('\n');
    QByteArray bytes = QByteArray::fromBase64(lines[1]);
    edit(bytes);
    lines[1] = bytes.toBase64();
    return lines.join('\n');
}

} // namespace

class tst_MinisignSigner : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void signsAsMinisignVerifies_data();
    void signsAsMinisignVerifies();
    void wrongPassword();
    void damagedKey_data();
    void damagedKey();
    void refusedComments_data();
    void refusedComments();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // The directory and the keys in it are removed when the test object is destroyed.
    QTemporaryDir m_dir;
};

void tst_MinisignSigner::initTestCase()
{
    // Runs once before the other tests, including their data functions, which read these key
    // files.
    QVERIFY(m_dir.isValid());
    QCOMPARE(runMinisign({"-G", "-W", "-p", path("acik.pub"), "-s", path("acik.key")}), 0);
    // The password goes in twice, each with a line break, because the tool asks for it again when
    // it creates a key.
    QCOMPARE(runMinisign({"-G", "-p", path("sifreli.pub"), "-s", path("sifreli.key")},
                         Password + '\n' + Password + '\n'),
             0);
    // 300003 bytes, more than the signer's 64 KiB block, so the hash is built over several reads
    // and ends on a partial block.
    QVERIFY(writeAll(path("dosya.bin"), QByteArray(300000, 'x') + "son"));
}

void tst_MinisignSigner::signsAsMinisignVerifies_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<bool>("encrypted");

    // A password is given here on purpose, to show that read() ignores it for a key without one.
    QTest::addRow("without a password") << "acik" << QByteArray("yok sayılır") << false;
    QTest::addRow("scrypt-encrypted") << "sifreli" << Password << true;
}

// The key as minisign -G wrote it signs a file that minisign -V accepts with the trusted
// comment intact; the public key derived from it is the one minisign wrote.
void tst_MinisignSigner::signsAsMinisignVerifies()
{
    QFETCH(QString, key);
    QFETCH(QByteArray, password);
    QFETCH(bool, encrypted);

    const QByteArray keyText = readAll(path(key + ".key"));
    QCOMPARE(SecretKeyFile::isEncrypted(keyText), std::optional<bool>(encrypted));
    SecretKey secret;
    SecretKeyFile file;
    QVERIFY2(file.read(keyText, password, secret), qPrintable(file.errorString()));
    // Compares the second lines only, so the result does not depend on the wording of the comment
    // line.
    QCOMPARE(secret.publicKeyFile().split('\n').value(1),
             readAll(path(key + ".pub")).split('\n').value(1));

    // Includes tabs and a letter outside ASCII, which must reach the tool byte for byte, since the
    // global signature covers them.
    const QByteArray comment = "timestamp:1765792800\tfile:dosya.bin\thashed sürüm 1.0.7";
    const std::optional<QByteArray> signature =
        Signer::signFile(path("dosya.bin"), secret, comment);
    QVERIFY(signature);
    QVERIFY(writeAll(path("dosya.bin.minisig"), *signature));
    QByteArray output;
    QCOMPARE(runMinisign({"-V", "-m", path("dosya.bin"), "-p", path(key + ".pub")}, {}, &output),
             0);
    QVERIFY2(output.contains("Trusted comment: " + comment), output.constData());

    // The same signature over other bytes is refused by minisign.
    QVERIFY(writeAll(path("dosya.bin.minisig"), *signature));
    // The signature is stored under the name the tool looks for beside this file, so the refusal
    // comes from the content and not from a missing signature.
    QVERIFY(writeAll(path("baska.bin"), "başka"));
    QVERIFY(writeAll(path("baska.bin.minisig"), *signature));
    QVERIFY(runMinisign({"-V", "-m", path("baska.bin"), "-p", path(key + ".pub")}) != 0);
}

// Also what a damaged encrypted key gives: the checksum fails after decryption.
void tst_MinisignSigner::wrongPassword()
{
    SecretKey secret;
    SecretKeyFile file;
    QVERIFY(!file.read(readAll(path("sifreli.key")), "yanlış", secret));
    QCOMPARE(file.error(), KeyError::WrongPassword);
    QVERIFY(!file.errorString().isEmpty());
    // Checks that a failed read leaves nothing of the badly decrypted bytes in the key.
    QVERIFY(std::all_of(secret.secret().begin(), secret.secret().end(),
                        [](uint8_t b) { return b == 0; }));
}

void tst_MinisignSigner::damagedKey_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<KeyError>("error");

    const QByteArray plain = readAll(path("acik.key"));
    const QByteArray encrypted = readAll(path("sifreli.key"));
    QTest::addRow("empty") << "acik" << QByteArray() << KeyError::Malformed;
    // Has the right comment prefix and starts with "Ed", but decodes to 42 bytes instead of 158.
    QTest::addRow("public key given") << "acik" << readAll(path("acik.pub")) << KeyError::Malformed;
    QTest::addRow("no comment line")
        << "acik" << plain.mid(plain.indexOf('\n') + 1) << KeyError::Malformed;
    // The offset 5 from the line break is the fifth character of the base64 line. '*' is not in
    // the base64 alphabet, and the strict decoding refuses it instead of skipping it.
    QTest::addRow("base64 broken")
        << "acik" << QByteArray(plain).replace(plain.indexOf('\n') + 5, 1, "*")
        << KeyError::Malformed;
    QTest::addRow("one byte short")
        << "acik" << editKey(plain, [](QByteArray &b) { b.chop(1); }) << KeyError::Malformed;
    // Turns "Ed" into "EX", which decode() refuses, so this is Malformed and not
    // UnsupportedAlgorithm.
    QTest::addRow("other signature algorithm")
        << "acik" << editKey(plain, [](QByteArray &b) { b[1] = 'X'; }) << KeyError::Malformed;
    // Byte 2 starts the derivation field, so "Sc" becomes "Ac". That is neither scrypt nor two
    // zero bytes, and read() stops before using the password.
    QTest::addRow("other key derivation")
        << "sifreli" << editKey(encrypted, [](QByteArray &b) { b[2] = 'A'; })
        << KeyError::UnsupportedAlgorithm;
    // Byte 5 is the second one of the checksum kind, so "B2" becomes "B3".
    QTest::addRow("other checksum") << "acik" << editKey(plain, [](QByteArray &b) { b[5] = '3'; })
                                    << KeyError::UnsupportedAlgorithm;
    // Bytes 62..125 hold the secret key; its public half must follow from its seed.
    QTest::addRow("seed changed, no password")
        << "acik" << editKey(plain, [](QByteArray &b) { b[70] = char(b[70] ^ 1); })
        << KeyError::Malformed;
    // The public half starts at 62 + 32 = 94, so byte 100 is inside it. Where the stored checksum
    // is zero it is accepted for a key without a password, and then only the comparison with the
    // derived public key finds this.
    QTest::addRow("public half changed, no password")
        << "acik" << editKey(plain, [](QByteArray &b) { b[100] = char(b[100] ^ 1); })
        << KeyError::Malformed;
}

void tst_MinisignSigner::damagedKey()
{
    QFETCH(QString, key);
    QFETCH(QByteArray, text);
    QFETCH(KeyError, error);

    SecretKey secret;
    SecretKeyFile file;
    // The password is right for the encrypted key and ignored for the other, so each failure comes
    // from the damage alone.
    QVERIFY(!file.read(text, Password, secret));
    QCOMPARE(file.error(), error);
    QVERIFY(!file.errorString().isEmpty());
}

void tst_MinisignSigner::refusedComments_data()
{
    QTest::addColumn<QByteArray>("trusted");
    QTest::addColumn<QByteArray>("untrusted");

    QTest::addRow("line break in the trusted comment") << QByteArray("a\nb") << QByteArray();
    QTest::addRow("carriage return") << QByteArray("a\rb") << QByteArray();
    // The length is given because a QByteArray made from the literal alone would end at the NUL
    // and hold just "a".
    QTest::addRow("NUL") << QByteArray("a\0b", 3) << QByteArray();
    QTest::addRow("line break in the untrusted comment") << QByteArray("a") << QByteArray("x\ny");
}

// A comment that would add a line to the signature file is refused, not written.
void tst_MinisignSigner::refusedComments()
{
    QFETCH(QByteArray, trusted);
    QFETCH(QByteArray, untrusted);

    SecretKey secret;
    SecretKeyFile file;
    // The key must load first, so that the refusal below can be put down to the comment.
    QVERIFY(file.read(readAll(path("acik.key")), {}, secret));
    QBuffer data;
    data.setData("veri");
    QVERIFY(data.open(QIODevice::ReadOnly));
    // In the rows with an empty untrusted comment the default text takes its place, which leaves
    // the trusted one as the cause.
    QVERIFY(!Signer::sign(data, secret, trusted, untrusted));
}

QTEST_GUILESS_MAIN(tst_MinisignSigner)
#include "tst_minisignsigner.moc"
