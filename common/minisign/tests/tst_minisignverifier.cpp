/*
 * Checks MinisignVerifier against keys and signatures made by the real minisign program.
 * initTestCase runs first: it writes the data files into a temporary folder, has minisign create
 * key pairs A and B and sign with them, and keeps the resulting texts in members. The table
 * functions derive damaged texts from those members by editing lines or decoded bytes, and the
 * test functions compare the verifier's error with the one the row expects. The members are read
 * but not changed after initTestCase, so the tests do not depend on one another's order.
 */
#include "minisign/MinisignVerifier.h"
#include "support/FileContents.h"

#include <QBuffer>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace minisign;
using testsupport::readAll;
using testsupport::writeAll;

// Makes VerifyError a Qt meta type, so addColumn and QFETCH can carry it; the macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(minisign::VerifyError)

namespace {

// The text must keep "1.0.7", because the tampered comment row replaces it to break the signature.
// The non-ASCII letters check that the comment comes through undamaged.
const QString trustedText = QStringLiteral("sürüm 1.0.7 için imza: Çağrı Işık");

QList<QByteArray> linesOf(const QByteArray &text)
{
    QList<QByteArray> lines = text.split('\n');
    // A text of two ended lines splits into three pieces, the last one empty; dropping it makes
    // indexes and counts match the real lines.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QByteArray joinLines(const QList<QByteArray> &lines)
{
    return lines.join('\n') + '\n';
}

// Decodes the base64 line at index, lets edit change the bytes, and encodes it back.
QByteArray editDecodedLine(const QByteArray &text, int index,
                           const std::function<void(QByteArray &)> &edit)
{
    QList<QByteArray> lines = linesOf(text);
    // The index must exist, as it is not checked. Encoding again gives well-formed base64, so a
    // row that cuts a byte tests the length of the decoded field, not the encoding.
    QByteArray bytes = QByteArray::fromBase64(lines[index]);
    edit(bytes);
    lines[index] = bytes.toBase64();
    return joinLines(lines);
}

QByteArray replaceLine(const QByteArray &text, int index, const QByteArray &line)
{
    QList<QByteArray> lines = linesOf(text);
    lines[index] = line;
    return joinLines(lines);
}

QByteArray dropLine(const QByteArray &text, int index)
{
    QList<QByteArray> lines = linesOf(text);
    // Later lines move up by one, so a caller that drops several starts from the bottom.
    lines.removeAt(index);
    return joinLines(lines);
}

} // namespace

class TestMinisignVerifier : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void verifies_data();
    void verifies();
    void verifiesFromBuffer();

    void damagedSignatureFile_data();
    void damagedSignatureFile();
    void damagedPublicKey_data();
    void damagedPublicKey();

    void missingFiles_data();
    void missingFiles();
    void closedDevice();

private:
    // Helpers stay out of the slots section, because Qt Test runs private slots as tests.
    void minisign(const QStringList &args);
    QString path(const QString &name) const { return m_dir.filePath(name); }
    void addMutationColumns();

    QTemporaryDir m_dir;
    QByteArray m_prehashed; // .minisig of data.bin, key A, "ED"
    QByteArray m_legacy;    // .minisig of data.bin, key A, "Ed"
    QByteArray m_otherKey;  // .minisig of data.bin, key B
    QByteArray m_keyA;
    QByteArray m_keyB;
};

void TestMinisignVerifier::minisign(const QStringList &args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("minisign"), args);
    // A missing minisign fails here, loudly, rather than skipping the authenticity tests.
    QVERIFY2(p.waitForStarted(10000), "minisign is not installed");
    // With its input closed, minisign reads end of file instead of waiting at a prompt.
    p.closeWriteChannel();
    QVERIFY(p.waitForFinished(60000));
    // A failed check returns from this helper, not from initTestCase, which goes on to its next
    // call. The failure still counts against initTestCase, and Qt Test then runs none of the test
    // functions.
    QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0,
             qPrintable(args.join(' ') + ": " + p.readAll()));
}

void TestMinisignVerifier::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // A little over four read chunks, so the streaming hash sees full and partial blocks.
    QByteArray data;
    // The product wraps at 32 bits and is written in hex: 0 gives "0", 1 gives "9e3779b1", 2 gives
    // "3c6ef362". The content is the same in each run, and the last piece may take the size a few
    // bytes past 1048593.
    for (int i = 0; data.size() < 1024 * 1024 + 17; ++i)
        data += QByteArray::number(i * 2654435761u, 16);
    QVERIFY(writeAll(path("data.bin"), data));
    QVERIFY(writeAll(path("empty.bin"), QByteArray()));

    for (const char *k : {"a", "b"}) {
        // -W makes keys without a password, so neither this call nor the signing below has to ask
        // for one.
        minisign(
            {"-G", "-W", "-f", "-p", path(QString(k) + ".pub"), "-s", path(QString(k) + ".key")});
    }
    minisign({"-S", "-s", path("a.key"), "-m", path("data.bin"), "-x", path("data.ED.minisig"),
              "-t", trustedText});
    // -l asks for the legacy form, which signs the file's bytes themselves; the calls without it
    // sign their BLAKE2b hash.
    minisign({"-S", "-l", "-s", path("a.key"), "-m", path("data.bin"), "-x",
              path("data.Ed.minisig"), "-t", trustedText});
    minisign({"-S", "-s", path("b.key"), "-m", path("data.bin"), "-x", path("data.other.minisig"),
              "-t", trustedText});
    // Without -x minisign names the signature after the file, here empty.bin.minisig, which a row
    // of verifies_data uses.
    minisign({"-S", "-s", path("a.key"), "-m", path("empty.bin"), "-t", trustedText});
    minisign({"-S", "-l", "-s", path("a.key"), "-m", path("empty.bin"), "-x",
              path("empty.Ed.minisig"), "-t", trustedText});
    m_prehashed = readAll(path("data.ED.minisig"));
    m_legacy = readAll(path("data.Ed.minisig"));
    m_otherKey = readAll(path("data.other.minisig"));
    m_keyA = readAll(path("a.pub"));
    m_keyB = readAll(path("b.pub"));
    QVERIFY(!m_prehashed.isEmpty() && !m_legacy.isEmpty() && !m_keyA.isEmpty());
    // Key, data and comment are the same for both and Ed25519 signing is deterministic, so equal
    // files would mean that -l had no effect.
    QVERIFY(m_prehashed != m_legacy);
}

void TestMinisignVerifier::verifies_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("sig");
    QTest::addColumn<QString>("pub");
    QTest::addColumn<VerifyError>("error");
    QTest::addRow("prehashed ED") << "data.bin"
                                  << "data.ED.minisig"
                                  << "a.pub" << VerifyError::None;
    QTest::addRow("legacy Ed") << "data.bin"
                               << "data.Ed.minisig"
                               << "a.pub" << VerifyError::None;
    QTest::addRow("empty file ED") << "empty.bin"
                                   << "empty.bin.minisig"
                                   << "a.pub" << VerifyError::None;
    QTest::addRow("empty file Ed") << "empty.bin"
                                   << "empty.Ed.minisig"
                                   << "a.pub" << VerifyError::None;
    // This signature is valid for data.bin, but it carries B's key id. KeyMismatch is expected,
    // not BadSignature, so the ids have to be compared before the signature's verdict is given.
    QTest::addRow("other key") << "data.bin"
                               << "data.other.minisig"
                               << "a.pub" << VerifyError::KeyMismatch;
    QTest::addRow("ED over another file") << "empty.bin"
                                          << "data.ED.minisig"
                                          << "a.pub" << VerifyError::BadSignature;
    QTest::addRow("Ed over another file") << "empty.bin"
                                          << "data.Ed.minisig"
                                          << "a.pub" << VerifyError::BadSignature;
}

void TestMinisignVerifier::verifies()
{
    QFETCH(QString, data);
    QFETCH(QString, sig);
    QFETCH(QString, pub);
    QFETCH(VerifyError, error);
    const VerifyResult r = MinisignVerifier::verifyFiles(path(data), path(sig), path(pub));
    QCOMPARE(r.error(), error);
    if (r.ok()) {
        // The comment comes back without its "trusted comment: " prefix. After a failure it must
        // be empty, so a caller cannot show text that was not verified.
        QCOMPARE(r.trustedComment(), trustedText);
        QVERIFY(r.errorString().isEmpty());
    } else {
        QVERIFY(r.errorString().startsWith(QStringLiteral("Dosya doğrulanamadı: ")));
        QVERIFY(r.trustedComment().isEmpty());
    }
}

void TestMinisignVerifier::verifiesFromBuffer()
{
    QByteArray data = readAll(path("data.bin"));
    QBuffer buffer(&data);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QVERIFY(MinisignVerifier::verify(buffer, m_prehashed, m_keyA).ok());

    // Flips the lowest bit of the middle byte, so '0' (0x30) would become '1' (0x31). The size
    // stays the same and the change lies far from either end.
    data[data.size() / 2] = char(data[data.size() / 2] ^ 1);
    for (const QByteArray &sig : {m_prehashed, m_legacy}) {
        // A new buffer starts at position 0 for each signature.
        QBuffer tampered(&data);
        QVERIFY(tampered.open(QIODevice::ReadOnly));
        QCOMPARE(MinisignVerifier::verify(tampered, sig, m_keyA).error(),
                 VerifyError::BadSignature);
    }
}

// damagedPublicKey reuses the body of damagedSignatureFile, which fetches these columns by name
// and type, so both tables must define them alike and before their first row.
void TestMinisignVerifier::addMutationColumns()
{
    QTest::addColumn<QByteArray>("sig");
    QTest::addColumn<QByteArray>("pub");
    QTest::addColumn<VerifyError>("error");
}

void TestMinisignVerifier::damagedSignatureFile_data()
{
    addMutationColumns();
    const QByteArray &pub = m_keyA;
    // The decoded key line has 42 bytes: 2 for the algorithm, 8 for the key id and 32 for the key.
    QByteArray keyIdA = QByteArray::fromBase64(linesOf(m_keyA)[1]).mid(2, 8);

    // The global signature covers the comment without its line end, so this passes only if the
    // carriage return is left out of the signed text.
    QTest::addRow("CRLF line ends")
        << QByteArray(m_prehashed).replace("\n", "\r\n") << pub << VerifyError::None;
    QTest::addRow("no final line end") << m_prehashed.chopped(1) << pub << VerifyError::None;
    QTest::addRow("empty") << QByteArray() << pub << VerifyError::SignatureMalformed;
    QTest::addRow("bad base64") << replaceLine(m_prehashed, 1, "RUQ*not base64*") << pub
                                << VerifyError::SignatureMalformed;
    // The decoded signature line has 74 bytes: 2 for the algorithm, 8 for the key id and 64 for
    // the signature. Here 73 are left.
    QTest::addRow("signature one byte short")
        << editDecodedLine(m_prehashed, 1, [](QByteArray &b) { b.chop(1); }) << pub
        << VerifyError::SignatureMalformed;
    QTest::addRow("signature one byte long")
        << editDecodedLine(m_prehashed, 1, [](QByteArray &b) { b += 'x'; }) << pub
        << VerifyError::SignatureMalformed;
    QTest::addRow("unknown algorithm")
        << editDecodedLine(m_prehashed, 1, [](QByteArray &b) { b[1] = 'X'; }) << pub
        << VerifyError::UnsupportedAlgorithm;
    // The label decides which message is checked: Ed means the raw data, but this signature was
    // made over the hash. The global signature does not cover the label, so it still fits.
    QTest::addRow("ED relabelled Ed")
        << editDecodedLine(m_prehashed, 1, [](QByteArray &b) { b[1] = 'd'; }) << pub
        << VerifyError::BadSignature;
    QTest::addRow("Ed relabelled ED")
        << editDecodedLine(m_legacy, 1, [](QByteArray &b) { b[1] = 'D'; }) << pub
        << VerifyError::BadSignature;
    // Byte 40 is byte 30 of the signature, as 10 bytes come before it. The global signature covers
    // these bytes and breaks too, so the row also fixes that BadSignature is the error reported.
    QTest::addRow("signature bit flipped")
        << editDecodedLine(m_prehashed, 1, [](QByteArray &b) { b[40] = char(b[40] ^ 4); }) << pub
        << VerifyError::BadSignature;
    // With A's id written over B's, the id comparison passes and the signature check itself must
    // refuse the file.
    QTest::addRow("other key's signature under our key id")
        << editDecodedLine(m_otherKey, 1, [&](QByteArray &b) { b.replace(2, 8, keyIdA); }) << pub
        << VerifyError::BadSignature;
    QTest::addRow("missing trusted comment line")
        << dropLine(m_prehashed, 2) << pub << VerifyError::SignatureMalformed;
    QTest::addRow("only two lines")
        << dropLine(dropLine(m_prehashed, 3), 2) << pub << VerifyError::SignatureMalformed;
    QTest::addRow("trusted comment prefix misspelt")
        << QByteArray(m_prehashed).replace("trusted comment: ", "trusted-comment: ") << pub
        << VerifyError::SignatureMalformed;
    QTest::addRow("untrusted comment missing")
        << replaceLine(m_prehashed, 0, "Merhaba") << pub << VerifyError::SignatureMalformed;
    QTest::addRow("tampered trusted comment") << QByteArray(m_prehashed).replace("1.0.7", "9.9.9")
                                              << pub << VerifyError::BadTrustedComment;
    // A trailing blank is part of the signed comment, so a verifier that trimmed the line would
    // wrongly accept this one.
    QTest::addRow("trusted comment grown by a blank")
        << replaceLine(m_prehashed, 2, linesOf(m_prehashed)[2] + ' ') << pub
        << VerifyError::BadTrustedComment;
    QTest::addRow("global signature bad base64")
        << replaceLine(m_prehashed, 3, "@@@@") << pub << VerifyError::SignatureMalformed;
    QTest::addRow("global signature short")
        << editDecodedLine(m_prehashed, 3, [](QByteArray &b) { b.chop(1); }) << pub
        << VerifyError::SignatureMalformed;
    QTest::addRow("global signature flipped")
        << editDecodedLine(m_prehashed, 3, [](QByteArray &b) { b[0] = char(b[0] ^ 1); }) << pub
        << VerifyError::BadTrustedComment;
    QTest::addRow("text after the four lines") << m_prehashed + "fazladan\n"
                                               << pub << VerifyError::SignatureMalformed;
    QTest::addRow("untrusted comment changed")
        << replaceLine(m_prehashed, 0, "untrusted comment: başka bir şey") << pub
        << VerifyError::None;
}

void TestMinisignVerifier::damagedSignatureFile()
{
    QFETCH(QByteArray, sig);
    QFETCH(QByteArray, pub);
    QFETCH(VerifyError, error);
    const VerifyResult r = MinisignVerifier::verifyFile(path("data.bin"), sig, pub);
    QCOMPARE(r.error(), error);
    QCOMPARE(r.ok(), r.errorString().isEmpty());
}

void TestMinisignVerifier::damagedPublicKey_data()
{
    addMutationColumns();
    const QByteArray &sig = m_prehashed;
    QTest::addRow("key line alone") << sig << linesOf(m_keyA)[1] << VerifyError::None;
    QTest::addRow("CRLF line ends")
        << sig << QByteArray(m_keyA).replace("\n", "\r\n") << VerifyError::None;
    QTest::addRow("empty") << sig << QByteArray() << VerifyError::KeyMalformed;
    QTest::addRow("bad base64") << sig << replaceLine(m_keyA, 1, "RWQ#####")
                                << VerifyError::KeyMalformed;
    QTest::addRow("key one byte short")
        << sig << editDecodedLine(m_keyA, 1, [](QByteArray &b) { b.chop(1); })
        << VerifyError::KeyMalformed;
    QTest::addRow("key one byte long")
        << sig << editDecodedLine(m_keyA, 1, [](QByteArray &b) { b += 'x'; })
        << VerifyError::KeyMalformed;
    // A public key is labelled Ed even when its signatures are ED, so a key labelled ED is
    // malformed.
    QTest::addRow("key algorithm not Ed")
        << sig << editDecodedLine(m_keyA, 1, [](QByteArray &b) { b[1] = 'D'; })
        << VerifyError::KeyMalformed;
    QTest::addRow("no comment, two lines")
        << sig << replaceLine(m_keyA, 0, "anahtar") << VerifyError::KeyMalformed;
    QTest::addRow("extra line") << sig << m_keyA + linesOf(m_keyA)[1] + '\n'
                                << VerifyError::KeyMalformed;
    // Its first line is a proper untrusted comment, so the refusal has to come from what follows.
    QTest::addRow("signature file given as key") << sig << sig << VerifyError::KeyMalformed;
    QTest::addRow("other key") << sig << m_keyB << VerifyError::KeyMismatch;
    // The ids agree here, so B's key bytes have to fail against A's signature.
    QTest::addRow("other key under our key id")
        << sig
        << editDecodedLine(m_keyB, 1,
                           [&](QByteArray &b) {
                               b.replace(2, 8,
                                         QByteArray::fromBase64(linesOf(m_keyA)[1]).mid(2, 8));
                           })
        << VerifyError::BadSignature;
}

void TestMinisignVerifier::damagedPublicKey()
{
    // QFETCH reads the row of the test now running, so the shared body gets the rows of
    // damagedPublicKey_data.
    damagedSignatureFile();
}

void TestMinisignVerifier::missingFiles_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("sig");
    QTest::addColumn<QString>("pub");
    QTest::addColumn<VerifyError>("error");
    QTest::addRow("no .minisig") << "data.bin"
                                 << "missing.minisig"
                                 << "a.pub" << VerifyError::SignatureUnreadable;
    QTest::addRow("folder as .minisig") << "data.bin"
                                        << "folder"
                                        << "a.pub" << VerifyError::SignatureUnreadable;
    QTest::addRow("huge .minisig") << "data.bin"
                                   << "huge.minisig"
                                   << "a.pub" << VerifyError::SignatureUnreadable;
    QTest::addRow("no .pub") << "data.bin"
                             << "data.ED.minisig"
                             << "missing.pub" << VerifyError::KeyUnreadable;
    QTest::addRow("no data file") << "missing.bin"
                                  << "data.ED.minisig"
                                  << "a.pub" << VerifyError::DataUnreadable;
}

void TestMinisignVerifier::missingFiles()
{
    QFETCH(QString, data);
    QFETCH(QString, sig);
    QFETCH(QString, pub);
    QFETCH(VerifyError, error);
    QDir(m_dir.path()).mkpath(QStringLiteral("folder"));
    // Starts with a valid signature and adds 1 MiB of line ends. The row expects
    // SignatureUnreadable, where text after the four lines gives SignatureMalformed, so the size
    // must be refused before the content is parsed.
    QVERIFY(writeAll(path("huge.minisig"), m_prehashed + QByteArray(1024 * 1024, '\n')));
    const VerifyResult r = MinisignVerifier::verifyFiles(path(data), path(sig), path(pub));
    QCOMPARE(r.error(), error);
    QVERIFY(!r.errorString().isEmpty());
}

void TestMinisignVerifier::closedDevice()
{
    QBuffer closed;
    // The buffer was not opened. Taking it for an empty file would give BadSignature and hide the
    // read failure.
    QCOMPARE(MinisignVerifier::verify(closed, m_prehashed, m_keyA).error(),
             VerifyError::DataUnreadable);
}

QTEST_GUILESS_MAIN(TestMinisignVerifier)
#include "tst_minisignverifier.moc"
