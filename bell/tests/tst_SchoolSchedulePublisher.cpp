/*
 * Runs the schedule publisher against temporary folders and checks what it leaves on disk. A key
 * is made or loaded first, since publish() signs only with a saved key; publish() then picks a
 * revision, writes the schedule and puts a .minisig signature beside it. Results are checked from
 * outside the publisher too: the file is read back with ScheduleFile, and signatures go through
 * MinisignVerifier and the minisign tool. The tests share no state, because each makes its own
 * folders and publisher. The refusal cases compare files before and after, so a failed save or
 * publish must leave the earlier bytes in place.
 */
#include "core/school/ScheduleFile.h"
#include "core/school/SchoolPublicKey.h"
#include "core/school/SchoolSchedulePublisher.h"
#include "support/FileContents.h"
#include "support/MinisignTool.h"
#include "support/SmallFileSystem.h"

#include "minisign/MinisignVerifier.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using bell::SchoolSchedule;
using bell::SchoolSchedulePublisher;

namespace {

// The revision is left alone because publish() chooses it. A test comparing whole schedules must
// first copy the published revision into its expected value.
SchoolSchedule schedule()
{
    SchoolSchedule s;
    s.school = QStringLiteral("Atatürk Ortaokulu");
    s.durations = {5, 5, 10};
    s.bells = {{1, QTime(8, 27), 1}, {1, QTime(8, 30), 2}};
    return s;
}

} // namespace

class tst_SchoolSchedulePublisher : public QObject
{
    Q_OBJECT

private slots:
    void keyIsMadeOnceAndKeptPrivate();
    void publishedFileVerifies();
    void revisionRises_data();
    void revisionRises();
    void newKeyIsShownBeforeItIsSaved();
    void typedPublicKey_data();
    void typedPublicKey();
    void fullDiskKeepsThePublishedPair_data();
    void fullDiskKeepsThePublishedPair();
};

// The first publish makes the key; the minisign tool signs with it, and a second start reads
// the same key instead of making another.
void tst_SchoolSchedulePublisher::keyIsMadeOnceAndKeptPrivate()
{
    QTemporaryDir data;
    QVERIFY(data.isValid());
    SchoolSchedulePublisher publisher(data.path());
    QVERIFY(!publisher.hasKey());
    QVERIFY2(publisher.loadOrCreateKey(), qPrintable(publisher.errorString()));
    const QString line = publisher.publicKeyLine();
    // A minisign public key begins with the bytes "Ed". Their first twelve bits, 010001 010110,
    // are R and W in Base64, so the line starts with RW whatever the key is.
    QVERIFY(line.startsWith("RW"));
    // The mask keeps only the bits that must be absent, and comparing with an empty set fails if
    // one of them is on. The owner's read bit is tested separately, because a file with no
    // permissions at all would pass this check.
    QCOMPARE(QFileInfo(publisher.secretKeyPath()).permissions()
                 & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
                    | QFileDevice::WriteOther | QFileDevice::ExeOwner),
             QFileDevice::Permissions());
    QVERIFY(QFileInfo(publisher.secretKeyPath()).permissions() & QFileDevice::ReadOwner);
    // Nothing but the key file is left in the data folder.
    QCOMPARE(QDir(data.path()).entryList(QDir::Files),
             QStringList(QString::fromLatin1(SchoolSchedulePublisher::SecretKeyFileName)));

    // A second object on the same folder stands for the next start of the program; it shares
    // nothing with the first but the key file.
    SchoolSchedulePublisher again(data.path());
    QVERIFY(again.loadOrCreateKey());
    QCOMPARE(again.publicKeyLine(), line);

    // The administrator's minisign tool signs with the key Belvane made.
    const QString file = data.filePath("dosya.txt");
    QVERIFY(testsupport::writeAll(file, "okul\n"));
    QCOMPARE(testsupport::runMinisign({"-S", "-s", publisher.secretKeyPath(), "-m", file}), 0);
    // A minisign public key file has two lines, an untrusted comment and the key, so the bare line
    // from publicKeyLine() needs the comment line in front.
    QVERIFY(testsupport::writeAll(data.filePath("okul.pub"),
                                  "untrusted comment: okul\n" + line.toLatin1() + "\n"));
    // Without -x the tool looks for the signature in dosya.txt.minisig, which is where the signing
    // step above put it.
    QCOMPARE(testsupport::runMinisign({"-Vm", file, "-p", data.filePath("okul.pub")}), 0);
}

void tst_SchoolSchedulePublisher::publishedFileVerifies()
{
    QTemporaryDir data;
    QTemporaryDir share;
    SchoolSchedulePublisher publisher(data.path());
    QVERIFY(publisher.loadOrCreateKey());
    const QString path = share.filePath("cizelge.json");
    qint64 revision = 0;
    QVERIFY2(publisher.publish(schedule(), path, QDateTime::currentDateTime(), &revision),
             qPrintable(publisher.errorString()));

    const auto verified = minisign::MinisignVerifier::verifyFile(
        path, testsupport::readAll(path + ".minisig"), publisher.publicKeyLine().toLatin1());
    QVERIFY2(verified.ok(), qPrintable(verified.errorString()));
    const bell::ScheduleFileResult read = bell::ScheduleFile::readFile(path);
    QVERIFY(read.ok());
    // The revision handed back through the pointer and the one written in the file must be the
    // same number.
    QCOMPARE(read.schedule().revision, revision);
    SchoolSchedule expected = schedule();
    expected.revision = revision;
    QCOMPARE(read.schedule(), expected);
    // The minisign tool agrees, and the signature is the prehashed form.
    QVERIFY(testsupport::writeAll(share.filePath("okul.pub"),
                                  "untrusted comment: okul\n" + publisher.publicKeyLine().toLatin1()
                                      + "\n"));
    QCOMPARE(testsupport::runMinisign({"-Vm", path, "-p", share.filePath("okul.pub")}), 0);
    // Line two of a .minisig is the Base64 signature, whose first two bytes name the algorithm:
    // "ED" for prehashed, "Ed" for the older form. value(1) gives an empty array when the line is
    // absent, so the comparison fails instead of reading out of range.
    const QByteArray raw =
        QByteArray::fromBase64(testsupport::readAll(path + ".minisig").split('\n').value(1));
    QCOMPARE(raw.left(2), QByteArray("ED"));
}

// Each expected value is the larger of the clock's seconds and the published revision plus one.
// With 1765792800 on both sides the clock is not larger, so 1765792801 comes out; with the clock
// behind, 1800000000 gives 1800000001.
void tst_SchoolSchedulePublisher::revisionRises_data()
{
    QTest::addColumn<qint64>("published"); // revision of the file already there; 0: none
    QTest::addColumn<qint64>("now");       // seconds since 1970
    QTest::addColumn<qint64>("expected");
    QTest::addRow("first publish: the clock's seconds")
        << qint64(0) << qint64(1765792800) << qint64(1765792800);
    QTest::addRow("older file: the clock's seconds")
        << qint64(1765000000) << qint64(1765792800) << qint64(1765792800);
    QTest::addRow("twice in a second")
        << qint64(1765792800) << qint64(1765792800) << qint64(1765792801);
    QTest::addRow("clock set back")
        << qint64(1800000000) << qint64(1765792800) << qint64(1800000001);
}

void tst_SchoolSchedulePublisher::revisionRises()
{
    QFETCH(qint64, published);
    QFETCH(qint64, now);
    QFETCH(qint64, expected);
    QTemporaryDir data;
    SchoolSchedulePublisher publisher(data.path());
    QVERIFY(publisher.loadOrCreateKey());
    const QString path = data.filePath("cizelge.json");
    // Zero leaves the folder without a schedule, which is the first publish. Otherwise the older
    // file is written directly and unsigned, so publish() has to take the earlier revision from
    // the schedule file itself.
    if (published) {
        SchoolSchedule before = schedule();
        before.revision = published;
        QVERIFY(bell::ScheduleFile::writeFile(path, before, nullptr));
    }
    qint64 revision = 0;
    QVERIFY(publisher.publish(schedule(), path, QDateTime::fromSecsSinceEpoch(now), &revision));
    QCOMPARE(revision, expected);
    QCOMPARE(bell::ScheduleFile::readFile(path).schedule().revision, expected);
}

// A new key is made in memory, its public key shown, and only saved when the user agrees; a
// key file that appeared meanwhile is never replaced.
void tst_SchoolSchedulePublisher::newKeyIsShownBeforeItIsSaved()
{
    QTemporaryDir data;
    QTemporaryDir share;
    SchoolSchedulePublisher publisher(data.path());
    QVERIFY(publisher.makeKey());
    const QString line = publisher.publicKeyLine();
    QVERIFY(line.startsWith("RW"));
    QVERIFY(!publisher.hasKey());
    // Hidden files are listed too, so a temporary file with a leading dot would also fail this
    // check.
    QVERIFY(QDir(data.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    // An unsaved key signs nothing: followers could never be given it.
    QVERIFY(!publisher.publish(schedule(), share.filePath("cizelge.json"), QDateTime()));

    QVERIFY2(publisher.saveKey(), qPrintable(publisher.errorString()));
    // Reading with loadKey() rather than loadOrCreateKey() proves that the key came from disk, as
    // no new one could be made here.
    SchoolSchedulePublisher reread(data.path());
    QVERIFY(reread.loadKey());
    QCOMPARE(reread.publicKeyLine(), line);
    // This repeats the refused call with the same arguments, the null time included, so saving the
    // key is what made the difference.
    QVERIFY(publisher.publish(schedule(), share.filePath("cizelge.json"), QDateTime()));

    // A second publisher makes its own key while the first one's file already exists, which is the
    // case of a key file appearing between makeKey() and saveKey().
    SchoolSchedulePublisher other(data.path());
    QVERIFY(other.makeKey());
    const QByteArray saved = testsupport::readAll(publisher.secretKeyPath());
    QVERIFY(!other.saveKey());
    QCOMPARE(other.errorString(),
             QStringLiteral("Okulun imza anahtarı yazılamadı: %1 (dosya bu arada yapılmış)")
                 .arg(QDir::toNativeSeparators(publisher.secretKeyPath())));
    QCOMPARE(testsupport::readAll(publisher.secretKeyPath()), saved);
}

void tst_SchoolSchedulePublisher::typedPublicKey_data()
{
    QTest::addColumn<QString>("typed"); // "<key>" stands for the school's own public key line
    QTest::addColumn<QString>("problem");
    // An empty problem text means that the key is accepted.
    QTest::addRow("the school's key") << "<key>" << QString();
    QTest::addRow("with spaces around it") << "  <key>\t" << QString();
    QTest::addRow("empty")
        << ""
        << "Açık anahtar girilmemiş. Okulun çizelgeyi yayınlayan bilgisayarındaki "
           "\"Çizelgeyi Yayınla\" penceresinde gösterilen, RW ile başlayan satırı giriniz.";
    // A public key is 42 bytes: 2 for the algorithm, 8 for the key id and 32 for the key. Base64
    // turns them into 42 / 3 * 4 = 56 characters, and this row is one short.
    QTest::addRow("cut short")
        << "RWQf6LRCGA9i53mlYecO4IzT51TGPpvWucNSCh1CBM0QTaLn73Y7GFO"
        << "Açık anahtar geçersiz: 56 karakter olmalı, girilen 55 karakter. Satırın tamamını "
           "kopyalayınız.";
    // With the exclamation mark the text has 57 characters, so the length is wrong as well. The
    // expected message shows that a bad character is reported ahead of the length.
    QTest::addRow("a stray character")
        << "RWQf6LRCGA9i53mlYecO4IzT51TGPpvWucNSCh1CBM0QTaLn73Y7GFO3!"
        << "Açık anahtar geçersiz: yalnız harf, rakam, +, / ve = içerebilir; başka bir karakter "
           "var.";
    // Base64 of the right length that is no public key: a signature's first bytes.
    QTest::addRow("not a public key")
        << "RUQf6LRCGA9i53mlYecO4IzT51TGPpvWucNSCh1CBM0QTaLn73Y7GFO3"
        << "Açık anahtar geçersiz: bir minisign açık anahtarı RW ile başlar.";
}

void tst_SchoolSchedulePublisher::typedPublicKey()
{
    QFETCH(QString, typed);
    QFETCH(QString, problem);
    QTemporaryDir data;
    SchoolSchedulePublisher publisher(data.path());
    QVERIFY(publisher.makeKey());
    // The key differs on each run, so the data rows hold a placeholder that is filled in here;
    // rows without it pass through unchanged.
    typed.replace("<key>", publisher.publicKeyLine());
    QCOMPARE(bell::SchoolPublicKey::problem(typed), problem);
}

void tst_SchoolSchedulePublisher::fullDiskKeepsThePublishedPair_data()
{
    QTest::addColumn<qint64>("free");
    QTest::addRow("nothing free") << qint64(0);
    // Part of the file goes in before the disk is full.
    QTest::addRow("room for one page") << qint64(4096);
}

// A publish that does not fit says so, and the followers keep finding the older file with its
// own signature.
void tst_SchoolSchedulePublisher::fullDiskKeepsThePublishedPair()
{
    QFETCH(qint64, free);
    QTemporaryDir data;
    testsupport::SmallFileSystem share(64 * 1024);
    if (!share.isMounted())
        QSKIP(qPrintable(share.whyNot()));
    // The key lives in an ordinary folder, so filling the small share affects only the published
    // files.
    SchoolSchedulePublisher publisher(data.path());
    QVERIFY(publisher.loadOrCreateKey());
    const QString path = share.filePath("cizelge.json");
    QVERIFY(publisher.publish(schedule(), path, QDateTime::fromSecsSinceEpoch(1765792800)));
    const QByteArray file = testsupport::readAll(path);
    const QByteArray signature = testsupport::readAll(path + ".minisig");
    QVERIFY(share.fill(free));
    // The listing is taken after filling, so whatever fill() adds is in it and only leftovers of
    // the failed publish can change it.
    const QStringList before = QDir(share.path()).entryList(QDir::Files | QDir::Hidden);

    // Sixty more bells, one a minute from 09:00 to 09:59, make the new file larger than the
    // published one.
    SchoolSchedule larger = schedule();
    for (int minute = 0; minute < 60; ++minute)
        larger.bells.append({2, QTime(9, minute), 1});
    QVERIFY(!publisher.publish(larger, path, QDateTime::fromSecsSinceEpoch(1765796400)));
    // Only the start and end of the message are fixed here; the text between them is left open.
    QVERIFY2(publisher.errorString().startsWith("Çizelge yayınlanamadı: "),
             qPrintable(publisher.errorString()));
    QVERIFY2(publisher.errorString().endsWith("(diskte yeterli yer yok)"),
             qPrintable(publisher.errorString()));
    // Both halves must be the old ones: a signature matches one exact content, so a new file
    // beside the old signature would not verify.
    QCOMPARE(testsupport::readAll(path), file);
    QCOMPARE(testsupport::readAll(path + ".minisig"), signature);
    QCOMPARE(QDir(share.path()).entryList(QDir::Files | QDir::Hidden), before);
}

QTEST_GUILESS_MAIN(tst_SchoolSchedulePublisher)
#include "tst_SchoolSchedulePublisher.moc"
