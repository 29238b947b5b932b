#include "core/ScheduleFile.h"
#include "core/SchoolSchedulePublisher.h"
#include "support/FileContents.h"
#include "support/MinisignTool.h"

#include "minisign/MinisignVerifier.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using bell::SchoolSchedule;
using bell::SchoolSchedulePublisher;

namespace {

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
    QVERIFY(line.startsWith("RW"));
    QCOMPARE(QFileInfo(publisher.secretKeyPath()).permissions()
                 & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
                    | QFileDevice::WriteOther | QFileDevice::ExeOwner),
             QFileDevice::Permissions());
    QVERIFY(QFileInfo(publisher.secretKeyPath()).permissions() & QFileDevice::ReadOwner);
    // Nothing but the key file is left in the data folder.
    QCOMPARE(QDir(data.path()).entryList(QDir::Files),
             QStringList(QString::fromLatin1(SchoolSchedulePublisher::SecretKeyFileName)));

    SchoolSchedulePublisher again(data.path());
    QVERIFY(again.loadOrCreateKey());
    QCOMPARE(again.publicKeyLine(), line);

    // The administrator's minisign tool signs with the key Belvane made.
    const QString file = data.filePath("dosya.txt");
    QVERIFY(testsupport::writeAll(file, "okul\n"));
    QCOMPARE(testsupport::runMinisign({"-S", "-s", publisher.secretKeyPath(), "-m", file}), 0);
    QVERIFY(testsupport::writeAll(data.filePath("okul.pub"),
                                  "untrusted comment: okul\n" + line.toLatin1() + "\n"));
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
    QCOMPARE(read.schedule().revision, revision);
    SchoolSchedule expected = schedule();
    expected.revision = revision;
    QCOMPARE(read.schedule(), expected);
    // The minisign tool agrees, and the signature is the prehashed form.
    QVERIFY(testsupport::writeAll(share.filePath("okul.pub"),
                                  "untrusted comment: okul\n" + publisher.publicKeyLine().toLatin1()
                                      + "\n"));
    QCOMPARE(testsupport::runMinisign({"-Vm", path, "-p", share.filePath("okul.pub")}), 0);
    const QByteArray raw =
        QByteArray::fromBase64(testsupport::readAll(path + ".minisig").split('\n').value(1));
    QCOMPARE(raw.left(2), QByteArray("ED"));
}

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

QTEST_GUILESS_MAIN(tst_SchoolSchedulePublisher)
#include "tst_SchoolSchedulePublisher.moc"
