// A file written whole or not at all: on a full disk, over a file that must stay, into a folder
// that is not there, the old file keeps every byte and nothing is left beside it.
#include "files/WholeFile.h"
#include "support/FileContents.h"
#include "support/SmallFileSystem.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <optional>

#include <sys/resource.h>

using files::WholeFile;

namespace {

const QByteArray OldContent = "eski dosya\n";

// A size limit on the files this process writes (ulimit -f): writes past it fail with EFBIG,
// as a full disk fails with ENOSPC. Lifted again at the end of the scope.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_previous);
        // The default action of SIGXFSZ ends the process. With the signal ignored, the write
        // itself fails and WholeFile gets to report it.
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_previous;
        // Just the soft limit goes down; with the hard limit unchanged, the destructor can raise
        // the soft one again without privileges.
        limit.rlim_cur = bytes;
        m_set = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousHandler);
    }
    bool isSet() const { return m_set; }

private:
    rlimit m_previous{};
    void (*m_previousHandler)(int) = nullptr;
    bool m_set = false;
};

} // namespace

// QTest pairs a test with the function of the same name ending in _data and runs the test once for
// each row, so the rows below are separate runs with a new folder each.
class tst_WholeFile : public QObject
{
    Q_OBJECT

private slots:
    void writes_data();
    void writes();
    void failedWriteKeepsTheOldFile_data();
    void failedWriteKeepsTheOldFile();
    void filesTogetherOrNone();
};

void tst_WholeFile::writes_data()
{
    QTest::addColumn<bool>("oldFile");
    QTest::addColumn<bool>("keepExisting");
    // File permissions as an int; 0 means none asked for, and WholeFile then sets none.
    QTest::addColumn<int>("permissions");
    QTest::addColumn<bool>("written");
    const int ownerOnly = int(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QTest::addRow("new file") << false << false << 0 << true;
    QTest::addRow("over an older file") << true << false << 0 << true;
    QTest::addRow("over an older file, owner only") << true << false << ownerOnly << true;
    QTest::addRow("new secret key") << false << true << ownerOnly << true;
    // The one row that must fail: keepExisting leads to writeNew(), whose rename refuses the
    // existing name, so the old content stays.
    QTest::addRow("a key made meanwhile kept") << true << true << ownerOnly << false;
}

void tst_WholeFile::writes()
{
    QFETCH(bool, oldFile);
    QFETCH(bool, keepExisting);
    QFETCH(int, permissions);
    QFETCH(bool, written);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("okul.json"));
    if (oldFile)
        QVERIFY(testsupport::writeAll(path, OldContent));
    const QByteArray bytes(20000, 'z');

    QString error;
    QCOMPARE(WholeFile::write(path, bytes, &error,
                              {QFileDevice::Permissions(permissions), keepExisting}),
             written);
    QCOMPARE(testsupport::readAll(path), written ? bytes : OldContent);
    // write() sets the error on failure alone, so an empty text has to go with a successful write.
    QCOMPARE(error.isEmpty(), written);
    if (!written)
        QCOMPARE(error, QStringLiteral("dosya bu arada yapılmış"));
    if (written && permissions) {
        // Just the group and other bits are compared: permissions() also reports the User flags
        // for whoever runs the test, so the whole value would not equal ownerOnly.
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup
                                                | QFileDevice::ReadOther | QFileDevice::WriteOther;
        QCOMPARE(QFileInfo(path).permissions() & others, QFileDevice::Permissions());
    }
    // The file beside has a name of its own in the same folder, so one left behind would show up
    // as a second entry.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("okul.json")});
}

void tst_WholeFile::failedWriteKeepsTheOldFile_data()
{
    QTest::addColumn<QString>("where"); // "full disk", "4 KB free", "size limit", "no folder"
    QTest::addColumn<bool>("oldFile");
    QTest::addColumn<bool>("secret"); // written 0600 and never over an existing file
    QTest::addColumn<QString>("reason");
    const QString full = QStringLiteral("diskte yeterli yer yok");
    QTest::addRow("full disk, new file") << "full disk" << false << false << full;
    QTest::addRow("full disk, over an older file") << "full disk" << true << false << full;
    // Part of the file goes in before the disk fills: it must not take the old file's place.
    QTest::addRow("4 KB free, new file") << "4 KB free" << false << false << full;
    QTest::addRow("4 KB free, over an older file") << "4 KB free" << true << false << full;
    QTest::addRow("4 KB free, a secret key") << "4 KB free" << false << true << full;
    // The disk itself has room here, so reason() passes over the full disk text and ends at its
    // last, general one.
    QTest::addRow("size limit, over an older file")
        << "size limit" << true << false << QStringLiteral("diske yazılamadı");
    QTest::addRow("size limit, a secret key")
        << "size limit" << false << true << QStringLiteral("diske yazılamadı");
    // The file beside cannot be opened, but reason() looks for the folder before it blames the
    // permissions.
    QTest::addRow("folder missing")
        << "no folder" << false << false << QStringLiteral("klasör yok");
}

void tst_WholeFile::failedWriteKeepsTheOldFile()
{
    QFETCH(QString, where);
    QFETCH(bool, oldFile);
    QFETCH(bool, secret);
    QFETCH(QString, reason);

    QTemporaryDir plain;
    QVERIFY(plain.isValid());
    testsupport::SmallFileSystem small(64 * 1024);
    const bool onSmallDisk =
        where == QLatin1String("full disk") || where == QLatin1String("4 KB free");
    // Rows that do not need the small disk still run where it cannot be mounted.
    if (onSmallDisk && !small.isMounted())
        QSKIP(qPrintable(small.whyNot()));
    const QString folder = onSmallDisk ? small.path()
                           : where == QLatin1String("no folder")
                               ? plain.filePath(QStringLiteral("yok"))
                               : plain.path();
    const QString path = QDir(folder).filePath(QStringLiteral("okul.json"));
    if (oldFile)
        QVERIFY(testsupport::writeAll(path, OldContent));
    // The old file has to be written before this, while there is still room for it.
    if (onSmallDisk)
        QVERIFY(small.fill(where == QLatin1String("4 KB free") ? 4096 : 0));
    // Listed after the fill, so that whatever the fill puts in the folder is not taken for a
    // leftover of the write.
    const QStringList before = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    // 12288 bytes, more than the 4096 that are left free or allowed by the limit: the write can
    // begin but cannot finish, and 4096 available against 12288 needed counts as a full disk.
    const QByteArray bytes(3 * 4096, 'z');

    QString error;
    bool written = false;
    {
        // The limit holds for the whole process, so it lasts for this block alone and is gone
        // before the checks below print or write anything.
        std::optional<FileSizeLimit> limit;
        if (where == QLatin1String("size limit")) {
            limit.emplace(4096);
            QVERIFY(limit->isSet());
        }
        WholeFile::Options options;
        // The true is keepExisting, so these rows go through writeNew() and its temporary file,
        // the others through replaceAll() and QSaveFile.
        if (secret)
            options = {QFileDevice::ReadOwner | QFileDevice::WriteOwner, true};
        written = WholeFile::write(path, bytes, &error, options);
    }
    QVERIFY(!written);
    QVERIFY(!error.isEmpty());
    if (!reason.isEmpty())
        QCOMPARE(error, reason);
    if (oldFile)
        QCOMPARE(testsupport::readAll(path), OldContent);
    else
        QVERIFY(!QFileInfo::exists(path));
    // Nothing half-written is left beside it.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), before);
}

// A file and its signature: the second failing leaves the first one old too.
void tst_WholeFile::filesTogetherOrNone()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("okul.json"));
    const QString signature = file + QStringLiteral(".minisig");
    QVERIFY(testsupport::writeAll(file, OldContent));
    QVERIFY(testsupport::writeAll(signature, "eski imza\n"));

    QString error;
    QString failedPath;
    {
        // The 100 bytes of the first file fit under 8192, the 20000 of the signature do not. The
        // first is thus complete beside its target when the second fails, and replaceAll() returns
        // before any rename, with the failed index at 1.
        FileSizeLimit limit(8192);
        QVERIFY(limit.isSet());
        QVERIFY(!WholeFile::writeTogether(
            {{file, QByteArray(100, 'z')}, {signature, QByteArray(20000, 'i')}}, &error,
            &failedPath));
    }
    QCOMPARE(error, QStringLiteral("diske yazılamadı"));
    QCOMPARE(failedPath, signature);
    QCOMPARE(testsupport::readAll(file), OldContent);
    QCOMPARE(testsupport::readAll(signature), QByteArray("eski imza\n"));
    // The two old files and nothing else: the finished file beside the first one is removed too.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);

    // The same two paths without the limit: both renames go through, which shows that the failed
    // call left nothing in the way.
    QVERIFY(WholeFile::writeTogether({{file, "yeni\n"}, {signature, "yeni imza\n"}}, &error));
    QCOMPARE(testsupport::readAll(file), QByteArray("yeni\n"));
    QCOMPARE(testsupport::readAll(signature), QByteArray("yeni imza\n"));
}

// No window system is needed. No translator is installed either, so tr() returns the Turkish
// source texts that the comparisons expect.
QTEST_GUILESS_MAIN(tst_WholeFile)
#include "tst_WholeFile.moc"
