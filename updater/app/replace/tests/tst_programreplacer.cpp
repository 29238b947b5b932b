/*
 * Tests the replacement of an installed program from backup naming up to whole runs on real files
 * in temporary folders. Releases, keys and signatures are built once with external tools; each
 * test then installs an old program, offers a download and checks the outcome, the message and
 * what is left on disk. Failures come from a file layer that refuses calls on request, or from the
 * system itself through file-size limits and immutable folders. Such system-wide changes are
 * undone by scope guards, because the tests share one process.
 */
#include "replace/BackupName.h"
#include "replace/ProgramReplacer.h"
#include "replace/RealFileOperations.h"
#include "support/FileContents.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>
#endif

using namespace travune::replace;
using testsupport::readAll;
using testsupport::writeAll;

// The data tables below hold these enums in columns, and QTest stores column values by meta-type.
Q_DECLARE_METATYPE(travune::replace::CopyFailureAnswer)
Q_DECLARE_METATYPE(travune::replace::ReplaceOutcome)

namespace {

// Qt also reports what the current user may do, in separate user bits. Masking them out leaves
// owner, group and others, so a comparison does not depend on who runs the test.
constexpr QFileDevice::Permissions BitsMask =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
    | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
    | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
// 0750: distinct from what the linker and the download get, so a test sees where the bits came
// from.
constexpr QFileDevice::Permissions ProgramBits = QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                 | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                                 | QFileDevice::ExeGroup;
// 0604, without any execute bit: a replaced program that ends up with ProgramBits cannot have
// taken its bits from the download.
constexpr QFileDevice::Permissions DownloadBits =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther;

// Copies a file over whatever is at the destination. The permission bits come along with the
// content, so install() and offer() set theirs afterwards.
bool copyFile(const QString &from, const QString &to)
{
    // QFile::copy refuses an existing destination. The result is ignored because usually there is
    // nothing to remove; if a removal really fails, the copy fails too.
    QFile::remove(to);
    return QFile::copy(from, to);
}

// Every file under a folder with its content and bits, to show that nothing changed.
QMap<QString, QByteArray> snapshot(const QString &root)
{
    QMap<QString, QByteArray> files;
    // Hidden entries count as well: the temporary files made beside the program have names that
    // start with a dot.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        // The number is Qt's own flag value in octal, not a Unix mode: ProgramBits is 0x7050 and
        // gives "70120:". That is enough here, as entries are compared with each other and not
        // read.
        QByteArray entry = QByteArray::number(int(info.permissions() & BitsMask), 8) + ':';
        if (info.isFile())
            entry += readAll(path);
        // Folders are entered too, with their bits and no content, so an added or removed folder
        // also shows.
        files.insert(QDir(root).relativeFilePath(path), entry);
    }
    return files;
}

// Real files, with failures and taken names to order.
class ScriptedFiles : public RealFileOperations
{
public:
    // Names in m_taken count as existing with nothing on disk, which lets a test occupy thousands
    // of backup names cheaply.
    bool exists(const QString &path) const override
    {
        return m_taken.contains(path) || RealFileOperations::exists(path);
    }
    bool rename(const QString &from, const QString &to) override
    {
        // Counted before the scripted refusal, so a count of zero means that rename() was not even
        // tried.
        ++m_renames;
        return !m_renameFails && RealFileOperations::rename(from, to);
    }
    QString stage(const QString &from, const QString &nearFile) override
    {
        // Staging itself is real. The hook runs before the path goes back to the caller, so
        // whatever it changes is in effect for every later step; it would get an empty path if
        // staging failed.
        m_staged = RealFileOperations::stage(from, nearFile);
        if (m_afterStage)
            m_afterStage(m_staged);
        return m_staged;
    }
    bool copy(const QString &from, const QString &to, const FileAttributes &attributes) override
    {
        ++m_copies;
        // A positive count is used up one call at a time: with 2, the first two calls fail and the
        // third does the real copy. A negative count is left as it is and so does not run out. A
        // scripted failure touches nothing on disk.
        if (m_copyFailures != 0) {
            if (m_copyFailures > 0)
                --m_copyFailures;
            return false;
        }
        return RealFileOperations::copy(from, to, attributes);
    }

    // Full paths, compared as text with the path that exists() is given.
    QSet<QString> m_taken;
    // Refuses the move to the backup name and the move back alike. The rename inside
    // RealFileOperations::copy() goes through std::filesystem and is not affected.
    bool m_renameFails = false;
    int m_copyFailures = 0; // negative: fails forever
    int m_renames = 0;
    int m_copies = 0;
    // The path from the latest stage() call, by which a test can look for the private copy during
    // and after a replacement.
    QString m_staged;
    // Optional; lets a test change its surroundings between the staging and the copy into the
    // program's place.
    std::function<void(const QString &staged)> m_afterStage;
};

} // namespace

// QTest calls the private slots: initTestCase() once, then the tests in the order declared. A slot
// ending in _data fills the table for the test of the same name, which then runs once per row.
class TestProgramReplacer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Runs before each row as well as before each plain test, so no row sees files from another.
    void init();

    void backupName_data();
    void backupName();
    void moveAside_data();
    void moveAside();

    void replacesProgram();
    void replacesElfProgram();
    void authenticityFailures_data();
    void authenticityFailures();
    void copyFailures_data();
    void copyFailures();
    void failedRename_data();
    void failedRename();
    void unwritableCopy_data();
    void unwritableCopy();
    void downloadChangedAfterCheck();
    void installedFile_data();
    void installedFile();
    void inPlaceFailureRestoresProgram();

private:
    // Runs a tool and fails the test unless it exits with 0. A failed QVERIFY in a helper such as
    // this, install() or offer() marks the test as failed but by default returns from the helper
    // alone, so the caller goes on.
    void run(const QString &program, const QStringList &args);
    QString fixture(const QString &name) const { return m_fixtures.filePath(name); }
    // Program and download share a file name but not a folder, so signature, key and backups of
    // the two cannot be mixed up.
    QString program() const { return m_work->filePath(QStringLiteral("Uygulama/tool.exe")); }
    // The ç in the folder name also takes a non-ASCII path through signing, staging and the
    // messages.
    QString download() const { return m_work->filePath(QStringLiteral("Geçici/tool.exe")); }
    // Installs the 1.0.5 program with the given publisher key beside it ("" for none).
    void install(const QString &publicKey);
    // Puts a release and its signature ("" for none) where the component leaves a download.
    void offer(const QString &release, const QString &signature);
    ReplaceRequest request(const QString &offeredVersion) const;

    // Declared before m_fixtures, which points into it, and kept for the life of the test object.
    // Tests copy from this folder and do not change what is in it.
    QTemporaryDir m_fixtureDir;
    QDir m_fixtures;
    // The current row's folder; assigning a new one deletes the old folder with its content.
    std::unique_ptr<QTemporaryDir> m_work;
};

void TestProgramReplacer::run(const QString &program, const QStringList &args)
{
    QProcess p;
    // Puts the tool's error output into the text that the last check prints.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    QVERIFY2(p.waitForStarted(10000), qPrintable(program + " is not installed"));
    // Ends the tool's input at once: a question from the tool meets end of file instead of waiting
    // for an answer until the time limit.
    p.closeWriteChannel();
    QVERIFY(p.waitForFinished(60000));
    // The exit code means nothing after a crash, so the kind of exit is checked as well.
    QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0,
             qPrintable(program + ' ' + args.join(' ') + ": " + p.readAll()));
}

// Builds everything the tests copy from. Needs bash and minisign; PE_FIXTURE_SCRIPT must be
// defined by the build as a string literal with the path of the script that makes the program
// files.
void TestProgramReplacer::initTestCase()
{
    QVERIFY(m_fixtureDir.isValid());
    m_fixtures = QDir(m_fixtureDir.path());
    const struct
    {
        const char *name, *kind, *version;
    } pe[] = {
        {"tool-1.0.5.exe", "version", "1.0.0.5"},  {"tool-1.0.6.exe", "version", "1.0.0.6"},
        {"tool-1.0.7.exe", "version", "1.0.0.7"},  {"tool-1.0.9.exe", "version", "1.0.0.9"},
        {"noversion.exe", "noversion", "0.0.0.0"},
    };
    for (const auto &f : pe) {
        run(QStringLiteral("bash"), {QStringLiteral(PE_FIXTURE_SCRIPT), QStringLiteral("x86_64"),
                                     f.kind, f.version, fixture(f.name)});
    }
    // Key a is the publisher's, key b another publisher's. -W makes keys without a password, so
    // that signing needs no input.
    for (const char *k : {"a", "b"}) {
        run(QStringLiteral("minisign"), {"-G", "-W", "-f", "-p", fixture(QString(k) + ".pub"), "-s",
                                         fixture(QString(k) + ".key")});
    }
    // Signatures land beside each file as name.minisig. noversion.exe is signed too, so that its
    // refusal can come from the version check and not from the signature. The 1.0.5 file needs
    // none, as it is only ever the installed program.
    for (const char *f : {"tool-1.0.6.exe", "tool-1.0.7.exe", "tool-1.0.9.exe", "noversion.exe"}) {
        run(QStringLiteral("minisign"),
            {"-S", "-s", fixture("a.key"), "-m", fixture(f), "-t", "Deneme yayıncı"});
    }
    // A second signature for the same release, by the other key. -x gives it a name of its own;
    // the default name would overwrite the signature by key a.
    run(QStringLiteral("minisign"), {"-S", "-s", fixture("b.key"), "-m", fixture("tool-1.0.7.exe"),
                                     "-x", fixture("tool-1.0.7.exe.b.minisig")});
    // A release larger than the installed program, for a write that fails partway.
    QVERIFY(writeAll(fixture("tool-1.0.7-big.exe"),
                     readAll(fixture("tool-1.0.7.exe")) + QByteArray(64 * 1024, '\x5a')));
    // Signed after the extra bytes were added, so the larger file is authentic and gets as far as
    // the copy.
    run(QStringLiteral("minisign"),
        {"-S", "-s", fixture("a.key"), "-m", fixture("tool-1.0.7-big.exe")});
    QByteArray tampered = readAll(fixture("tool-1.0.7.exe"));
    QVERIFY(tampered.size() > 1000);
    // Flips a single bit, so the size stays the same and the content surely differs. The size
    // check above keeps index 700 in range. No signature is made for this file: the tests pair it
    // with the one for 1.0.7.
    tampered[700] = char(tampered[700] ^ 0x20);
    QVERIFY(writeAll(fixture("tampered.exe"), tampered));
}

void TestProgramReplacer::init()
{
    // A fresh folder for the row; the previous one is deleted by this assignment.
    m_work = std::make_unique<QTemporaryDir>();
    QVERIFY(m_work->isValid());
    QVERIFY(QDir(m_work->path()).mkpath(QStringLiteral("Uygulama")));
    QVERIFY(QDir(m_work->path()).mkpath(QStringLiteral("Geçici")));
}

void TestProgramReplacer::install(const QString &publicKey)
{
    QVERIFY(copyFile(fixture("tool-1.0.5.exe"), program()));
    // Set after the copy, which brought the fixture's own bits along.
    QVERIFY(QFile::setPermissions(program(), ProgramBits));
    // The key must be named after the installed file, tool.exe.pub, since that is where the
    // replacer looks for it. Without a name no key is installed.
    if (!publicKey.isEmpty())
        QVERIFY(copyFile(fixture(publicKey), program() + ".pub"));
}

void TestProgramReplacer::offer(const QString &release, const QString &signature)
{
    QVERIFY(copyFile(fixture(release), download()));
    // Replaces the fixture's bits, so the download is known to lack execute rights.
    QVERIFY(QFile::setPermissions(download(), DownloadBits));
    // With an empty name a signature from an earlier offer() in the same row would stay.
    if (!signature.isEmpty())
        QVERIFY(copyFile(fixture(signature), download() + ".minisig"));
}

ReplaceRequest TestProgramReplacer::request(const QString &offeredVersion) const
{
    // The order is that of ReplaceRequest's fields. All four are texts, so the compiler would
    // accept a wrong order. The signature path must come out as the name offer() writes: the
    // download's name plus ".minisig".
    return {download(), program(), ProgramReplacer::defaultSignatureFile(download()),
            offeredVersion};
}

void TestProgramReplacer::backupName_data()
{
    QTest::addColumn<QString>("program");
    // A row value must have exactly its column's type, hence the ull on the literals.
    QTest::addColumn<qulonglong>("counter");
    QTest::addColumn<QString>("backup");
    QTest::addRow("extension") << "/opt/Uygulama/tool.exe" << 1ull
                               << "/opt/Uygulama/tool.exe.00001.exe";
    // Drive and backslash paths are handled on any platform, as the name is worked out from the
    // text alone.
    QTest::addRow("Windows path") << "D:\\Apps\\tool.exe" << 2ull << "D:\\Apps\\tool.exe.00002.exe";
    QTest::addRow("no extension") << "/opt/Uygulama/tool" << 1ull << "/opt/Uygulama/tool.00001";
    // The whole name is kept and the text from the last dot is repeated after the number, here
    // ".gz" and not ".tar.gz".
    QTest::addRow("only the last extension")
        << "/opt/tool.tar.gz" << 3ull << "/opt/tool.tar.gz.00003.gz";
    // The last dot is the one in app.d, but a slash follows it, so the name counts as having no
    // extension. The next two rows show the same for a backslash and a colon.
    QTest::addRow("dot in a folder, slash") << "/opt/app.d/tool" << 1ull << "/opt/app.d/tool.00001";
    QTest::addRow("dot in a folder, backslash")
        << "D:\\App.v2\\tool" << 1ull << "D:\\App.v2\\tool.00001";
    QTest::addRow("dot before a drive colon") << "a.b:tool" << 1ull << "a.b:tool.00001";
    QTest::addRow("dot folder and extension")
        << "/opt/app.d/tool.bin" << 7ull << "/opt/app.d/tool.bin.00007.bin";
    // Five digits are the minimum width, not a limit: this row fills them and the next one grows
    // to six.
    QTest::addRow("99999") << "/opt/tool.exe" << 99999ull << "/opt/tool.exe.99999.exe";
    QTest::addRow("100000 takes six digits")
        << "/opt/tool.exe" << 100000ull << "/opt/tool.exe.100000.exe";
    QTest::addRow("1234567") << "/opt/tool" << 1234567ull << "/opt/tool.1234567";
    QTest::addRow("Turkish name") << "/opt/Zil Çalar/çalgı.exe" << 1ull
                                  << "/opt/Zil Çalar/çalgı.exe.00001.exe";
}

void TestProgramReplacer::backupName()
{
    QFETCH(QString, program);
    QFETCH(qulonglong, counter);
    QFETCH(QString, backup);
    // No file is involved; the paths need not exist.
    QCOMPARE(BackupName::forCounter(program, counter), backup);
}

void TestProgramReplacer::moveAside_data()
{
    QTest::addColumn<QStringList>("present"); // a trailing "/" makes a folder
    QTest::addColumn<int>("takenUpTo");       // counters 1..n taken without files on disk
    QTest::addColumn<QString>("backup");
    QTest::addRow("none") << QStringList() << 0 << "tool.exe.00001.exe";
    QTest::addRow("00001 and 00002")
        << QStringList{"tool.exe.00001.exe", "tool.exe.00002.exe"} << 0 << "tool.exe.00003.exe";
    // The search starts at 1 and takes the first free number, not the one after the highest.
    QTest::addRow("gap at 00001") << QStringList{"tool.exe.00002.exe"} << 0 << "tool.exe.00001.exe";
    // A name is taken only when it matches in full, extension included.
    QTest::addRow("other extensions do not count")
        << QStringList{"tool.exe.00001", "tool.exe.00001.dll"} << 0 << "tool.exe.00001.exe";
    QTest::addRow("a folder takes the name")
        << QStringList{"tool.exe.00001.exe/"} << 0 << "tool.exe.00002.exe";
    // All names from 00001 to 99999 are claimed through m_taken, so the search has to go through
    // them and continue at 100000.
    QTest::addRow("99999 present") << QStringList() << 99999 << "tool.exe.100000.exe";
}

void TestProgramReplacer::moveAside()
{
    QFETCH(QStringList, present);
    QFETCH(int, takenUpTo);
    QFETCH(QString, backup);
    // No key is needed, as moveAside() checks no signature.
    install(QString());
    const QByteArray old = readAll(program());
    const QDir dir = QFileInfo(program()).dir();
    for (const QString &name : present) {
        if (name.endsWith('/'))
            QVERIFY(dir.mkdir(name.chopped(1)));
        else
            QVERIFY(writeAll(dir.filePath(name), "eski yedek " + name.toUtf8()));
    }
    ScriptedFiles files;
    for (int i = 1; i <= takenUpTo; ++i)
        files.m_taken.insert(BackupName::forCounter(program(), i));

    ProgramReplacer replacer(&files);
    QCOMPARE(replacer.moveAside(program()), dir.filePath(backup));
    // The program is moved, not copied: after moveAside() nothing is left at its path until a new
    // file is put there.
    QVERIFY(!QFile::exists(program()));
    QCOMPARE(readAll(dir.filePath(backup)), old);
    for (const QString &name : present) {
        if (!name.endsWith('/'))
            QCOMPARE(readAll(dir.filePath(name)), "eski yedek " + name.toUtf8());
    }
}

void TestProgramReplacer::replacesProgram()
{
    install("a.pub");
    const QByteArray old = readAll(program());
    offer("tool-1.0.7.exe", "tool-1.0.7.exe.minisig");

    // Without a file layer the replacer makes its own RealFileOperations, so this run has nothing
    // scripted.
    ProgramReplacer replacer;
    int asks = 0;
    // The prompt is there to be counted: a replacement without a failed copy must not ask
    // anything.
    replacer.setCopyFailurePrompt([&] {
        ++asks;
        return CopyFailureAnswer::Abort;
    });
    ReplaceResult result = replacer.replace(request("1.0.7"));
    QCOMPARE(result.outcome(), ReplaceOutcome::Succeeded);
    QCOMPARE(result.message(), QStringLiteral("Güncelleme işlemi başarıyla tamamlandı!"));
    QCOMPARE(result.backupPath(), program() + ".00001.exe");
    QCOMPARE(asks, 0);
    QCOMPARE(readAll(program()), readAll(fixture("tool-1.0.7.exe")));
    // The new file has the old program's 0750 and not the download's 0604.
    QCOMPARE(QFile::permissions(program()) & BitsMask, ProgramBits);
    QCOMPARE(readAll(result.backupPath()), old);
    // The download stays in the temporary folder; no temporary file is left beside the program.
    QCOMPARE(readAll(download()), readAll(fixture("tool-1.0.7.exe")));
    // The list comes sorted by name. With hidden files included it would also show a staged copy
    // that was not removed.
    QCOMPARE(QDir(QFileInfo(program()).path()).entryList(QDir::Files | QDir::Hidden),
             QStringList({"tool.exe", "tool.exe.00001.exe", "tool.exe.pub"}));

    // A further update keeps the first backup and takes the next number.
    offer("tool-1.0.9.exe", "tool-1.0.9.exe.minisig");
    // The same replacer is used again. Number 00001 is taken by now, so the 1.0.7 file that the
    // first run installed moves to 00002.
    result = replacer.replace(request("1.0.9"));
    QCOMPARE(result.outcome(), ReplaceOutcome::Succeeded);
    QCOMPARE(result.backupPath(), program() + ".00002.exe");
    QCOMPARE(readAll(program()), readAll(fixture("tool-1.0.9.exe")));
    QCOMPARE(readAll(program() + ".00001.exe"), old);
    QCOMPARE(readAll(program() + ".00002.exe"), readAll(fixture("tool-1.0.7.exe")));
}

// Our Linux builds carry their version in an ELF section; this test program is built as 1.0.0.7.
void TestProgramReplacer::replacesElfProgram()
{
#ifndef Q_OS_LINUX
    QSKIP("the test program is a PE file elsewhere");
#else
    const QString elfProgram = m_work->filePath(QStringLiteral("Uygulama/deneme"));
    // The name has no extension, so the expected backup is deneme.00001 with nothing after the
    // number.
    QVERIFY(copyFile(fixture("tool-1.0.5.exe"), elfProgram));
    QVERIFY(QFile::setPermissions(elfProgram, ProgramBits));
    QVERIFY(copyFile(fixture("a.pub"), elfProgram + ".pub"));
    const QString elfDownload = m_work->filePath(QStringLiteral("Geçici/deneme"));
    // The running test program serves as the release, as it is a real ELF file with a version.
    QVERIFY(copyFile(QCoreApplication::applicationFilePath(), elfDownload));
    QVERIFY(QFile::setPermissions(elfDownload, DownloadBits));
    // Signed here and not with the fixtures, because the signature is expected beside the
    // download.
    run(QStringLiteral("minisign"), {"-S", "-s", fixture("a.key"), "-m", elfDownload});

    ProgramReplacer replacer;
    const ReplaceResult result = replacer.replace(
        {elfDownload, elfProgram, ProgramReplacer::defaultSignatureFile(elfDownload), "1.0.7"});
    QCOMPARE(result.outcome(), ReplaceOutcome::Succeeded);
    QCOMPARE(result.backupPath(), elfProgram + ".00001");
    // The download had no execute bits, so the run below works because the old program's bits were
    // applied. With -functions the program lists its tests and exits instead of running them
    // again.
    QCOMPARE(QFile::permissions(elfProgram) & BitsMask, ProgramBits);
    // The new program runs from its new place.
    run(elfProgram, {QStringLiteral("-functions")});
#endif
}

void TestProgramReplacer::authenticityFailures_data()
{
    QTest::addColumn<QString>("publicKey");
    QTest::addColumn<QString>("release");
    QTest::addColumn<QString>("signature");
    QTest::addColumn<QString>("offered");
    // Part of the message the user sees, which tells whether the intended check refused the file
    // and not some other one.
    QTest::addColumn<QString>("reason");
    // The signature is genuine but belongs to the unchanged 1.0.7 file.
    QTest::addRow("tampered") << "a.pub"
                              << "tampered.exe"
                              << "tool-1.0.7.exe.minisig"
                              << "1.0.7"
                              << "imza geçersiz.";
    // The release is unchanged, but key b signed it while key a is installed.
    QTest::addRow("wrong key") << "a.pub"
                               << "tool-1.0.7.exe"
                               << "tool-1.0.7.exe.b.minisig"
                               << "1.0.7"
                               << "başka bir anahtarla";
    // The same mismatch from the other side: key a signed the release and key b is installed.
    QTest::addRow("key of another publisher beside the program") << "b.pub"
                                                                 << "tool-1.0.7.exe"
                                                                 << "tool-1.0.7.exe.minisig"
                                                                 << "1.0.7"
                                                                 << "başka bir anahtarla";
    // The test puts the right key beside the download for this row, and the replacement must still
    // fail for lack of a key beside the program.
    QTest::addRow("no key beside the program") << ""
                                               << "tool-1.0.7.exe"
                                               << "tool-1.0.7.exe.minisig"
                                               << "1.0.7"
                                               << "açık anahtar dosyası okunamadı.";
    QTest::addRow("no signature") << "a.pub"
                                  << "tool-1.0.7.exe"
                                  << ""
                                  << "1.0.7"
                                  << "imza dosyası okunamadı.";
    // From here on the signatures are valid, and the version comparison has to refuse the file.
    QTest::addRow("older signed release offered as newer")
        << "a.pub"
        << "tool-1.0.6.exe"
        << "tool-1.0.6.exe.minisig"
        << "1.0.7"
        << "dosyanın sürümü 1.0.6, sunulan sürüm 1.0.7.";
    // The offer is newer than the file. Were this accepted, the installed program would still be
    // 1.0.7 and could be offered 1.0.8 again.
    QTest::addRow("mislabelled offer") << "a.pub"
                                       << "tool-1.0.7.exe"
                                       << "tool-1.0.7.exe.minisig"
                                       << "1.0.8"
                                       << "sunulan sürüm 1.0.8";
    QTest::addRow("signed file without a version") << "a.pub"
                                                   << "noversion.exe"
                                                   << "noversion.exe.minisig"
                                                   << "1.0.7"
                                                   << "Program dosyasında sürüm bilgisi yok.";
}

void TestProgramReplacer::authenticityFailures()
{
    QFETCH(QString, publicKey);
    QFETCH(QString, release);
    QFETCH(QString, signature);
    QFETCH(QString, offered);
    QFETCH(QString, reason);
    install(publicKey);
    offer(release, signature);
    // A key that comes with the update must not be used.
    if (publicKey.isEmpty())
        QVERIFY(copyFile(fixture("a.pub"), download() + ".pub"));
    // Taken after all files are laid out, so that any later difference comes from replace().
    const QMap<QString, QByteArray> before = snapshot(m_work->path());

    ScriptedFiles files;
    ProgramReplacer replacer(&files);
    int asks = 0;
    replacer.setCopyFailurePrompt([&] {
        ++asks;
        return CopyFailureAnswer::Retry;
    });
    const ReplaceResult result = replacer.replace(request(offered));
    QCOMPARE(result.outcome(), ReplaceOutcome::VerificationFailed);
    // Signature and version failures share this opening and the closing line below; the reason
    // stands between them.
    QVERIFY2(result.message().startsWith(QStringLiteral("Dosya doğrulanamadı: ")),
             qPrintable(result.message()));
    QVERIFY2(result.message().contains(reason), qPrintable(result.message()));
    QVERIFY(result.message().endsWith(QStringLiteral("Program güncellenmedi.")));
    QVERIFY(result.backupPath().isEmpty());
    // None of the counters can go below zero, so a sum of zero means no move, no copy and no
    // question.
    QCOMPARE(files.m_renames + files.m_copies + asks, 0);
    // Covers names, content and bits in both folders, and with them the removal of the private
    // copy that was staged beside the program.
    QCOMPARE(snapshot(m_work->path()), before);
}

void TestProgramReplacer::copyFailures_data()
{
    QTest::addColumn<int>("failures"); // -1: the copy never succeeds
    // One answer per expected question; the test also checks that exactly this many questions were
    // asked.
    QTest::addColumn<QList<CopyFailureAnswer>>("answers");
    QTest::addColumn<ReplaceOutcome>("outcome");
    using A = CopyFailureAnswer;
    // Copies one and two fail and are each answered with Retry; the third succeeds without a
    // question.
    QTest::addRow("fails twice, then succeeds")
        << 2 << QList<A>{A::Retry, A::Retry} << ReplaceOutcome::Succeeded;
    QTest::addRow("abort at the first warning")
        << -1 << QList<A>{A::Abort} << ReplaceOutcome::Abandoned;
    // Three copies fail and three questions are asked; the last answer ends the loop.
    QTest::addRow("abort after two retries")
        << -1 << QList<A>{A::Retry, A::Retry, A::Abort} << ReplaceOutcome::Abandoned;
}

void TestProgramReplacer::copyFailures()
{
    QFETCH(int, failures);
    QFETCH(QList<CopyFailureAnswer>, answers);
    QFETCH(ReplaceOutcome, outcome);
    install("a.pub");
    const QByteArray old = readAll(program());
    offer("tool-1.0.7.exe", "tool-1.0.7.exe.minisig");

    ScriptedFiles files;
    files.m_copyFailures = failures;
    ProgramReplacer replacer(&files);
    qsizetype asks = 0;
    bool movedAsideWhileAsking = true;
    replacer.setCopyFailurePrompt([&] {
        // The old program must stay under its backup name through all the retries. The result is
        // combined with the earlier ones, so one wrong state is not hidden by a later right one.
        movedAsideWhileAsking = movedAsideWhileAsking && !QFile::exists(program())
                                && readAll(program() + ".00001.exe") == old;
        // Past the end of the list the answer is Abort, so an unexpected question ends the loop
        // even when the copy keeps failing.
        return answers.value(asks++, CopyFailureAnswer::Abort);
    });
    const ReplaceResult result = replacer.replace(request("1.0.7"));
    QCOMPARE(result.outcome(), outcome);
    QCOMPARE(asks, answers.size());
    QVERIFY(movedAsideWhileAsking);
    QCOMPARE(readAll(download()), readAll(fixture("tool-1.0.7.exe")));
    if (outcome == ReplaceOutcome::Succeeded) {
        QCOMPARE(result.message(), ProgramReplacer::successMessage());
        QCOMPARE(readAll(program()), readAll(fixture("tool-1.0.7.exe")));
        QCOMPARE(readAll(result.backupPath()), old);
    } else {
        // The old program is back in place and the message names the download.
        QCOMPARE(result.message(), QStringLiteral("Internetten yüklenen programı daha sonra ")
                                       + download()
                                       + QStringLiteral(" konumundan kendiniz yükleyebilirsiniz."));
        // The backup was renamed back to the program's name, so there is no backup left to report.
        QVERIFY(result.backupPath().isEmpty());
        QCOMPARE(readAll(program()), old);
        // Moving a file away and back leaves its bits alone.
        QCOMPARE(QFile::permissions(program()) & BitsMask, ProgramBits);
        QVERIFY(!QFile::exists(program() + ".00001.exe"));
    }
}

void TestProgramReplacer::failedRename_data()
{
    QTest::addColumn<int>("failures");
    QTest::addColumn<ReplaceOutcome>("outcome");
    // moveAside() gives an empty name, and the replacer goes on: the copy replaces the program
    // that is still at its path.
    QTest::addRow("copy overwrites in place") << 0 << ReplaceOutcome::Succeeded;
    // The program was not moved, so there is nothing to put back either.
    QTest::addRow("abandoned copy") << -1 << ReplaceOutcome::Abandoned;
}

void TestProgramReplacer::failedRename()
{
    QFETCH(int, failures);
    QFETCH(ReplaceOutcome, outcome);
    install("a.pub");
    const QByteArray old = readAll(program());
    offer("tool-1.0.7.exe", "tool-1.0.7.exe.minisig");

    ScriptedFiles files;
    files.m_renameFails = true;
    files.m_copyFailures = failures;
    ProgramReplacer replacer(&files);
    replacer.setCopyFailurePrompt([] { return CopyFailureAnswer::Abort; });
    const ReplaceResult result = replacer.replace(request("1.0.7"));
    QCOMPARE(result.outcome(), outcome);
    // Empty in both rows, and also after the success: the old program was replaced without a
    // backup.
    QVERIFY(result.backupPath().isEmpty());
    QCOMPARE(QDir(QFileInfo(program()).path()).entryList(QDir::Files | QDir::Hidden),
             QStringList({"tool.exe", "tool.exe.pub"}));
    QCOMPARE(QFile::permissions(program()) & BitsMask, ProgramBits);
    QCOMPARE(readAll(program()),
             outcome == ReplaceOutcome::Succeeded ? readAll(fixture("tool-1.0.7.exe")) : old);
    // No second line about a kept backup is added, because none was made.
    if (outcome == ReplaceOutcome::Abandoned)
        QCOMPARE(result.message(), ProgramReplacer::installLaterMessage(download()));
}

void TestProgramReplacer::unwritableCopy_data()
{
    QTest::addColumn<CopyFailureAnswer>("answer");
    QTest::addRow("retry once the disk has room") << CopyFailureAnswer::Retry;
    QTest::addRow("abort") << CopyFailureAnswer::Abort;
}

// A real write failure, as on a full disk: a file-size limit that even root is held to.
void TestProgramReplacer::unwritableCopy()
{
#ifndef Q_OS_UNIX
    QSKIP("needs setrlimit");
#else
    QFETCH(CopyFailureAnswer, answer);
    install("a.pub");
    const QByteArray old = readAll(program());
    offer("tool-1.0.7.exe", "tool-1.0.7.exe.minisig");
    const QByteArray release = readAll(download());
    // The release must be well above the limit of 1024 bytes set below, or the copy would not
    // fail.
    QVERIFY(release.size() > 2048);

    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Past the limit write() fails with EFBIG instead of the process being killed.
    const auto savedSignal = std::signal(SIGXFSZ, SIG_IGN);
    // Runs on any way out, including a failed check, so the limit and the ignored signal do not
    // reach later tests.
    const auto restore = qScopeGuard([&] {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, savedSignal);
    });
    rlimit small = saved;
    // Lowers the soft limit alone. The hard limit stays, so the process may raise the soft one
    // again without special rights.
    small.rlim_cur = 1024;

    // The limit comes once the download's private copy is made and checked: the copy into the
    // program's place is what fails.
    ScriptedFiles files;
    // Set any earlier, the limit would stop the staging, which writes the whole release too, and
    // the question asked would be about that copy.
    files.m_afterStage = [&](const QString &) { QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0); };
    ProgramReplacer replacer(&files);
    int asks = 0;
    QStringList folderWhileAsking;
    replacer.setCopyFailurePrompt([&] {
        ++asks;
        // The folder is listed at the moment of the question, before a retry or the final cleanup
        // can change it.
        folderWhileAsking = QDir(QFileInfo(program()).path()).entryList(QDir::Files | QDir::Hidden);
        // Lifting the limit stands for the disk having room again, so a Retry succeeds. The checks
        // after the run need it lifted in neither case.
        setrlimit(RLIMIT_FSIZE, &saved);
        return answer;
    });
    const ReplaceResult result = replacer.replace(request("1.0.7"));
    QCOMPARE(asks, 1);
    // No half-written program file or temporary file was left behind by the failed copy; the
    // checked copy waits for the next try.
    QStringList expected{QFileInfo(files.m_staged).fileName(), "tool.exe.00001.exe",
                         "tool.exe.pub"};
    // The staged file's name is partly random and starts with a dot, so the list is sorted to
    // match the order of entryList().
    expected.sort();
    QCOMPARE(folderWhileAsking, expected);
    if (answer == CopyFailureAnswer::Retry) {
        QCOMPARE(result.outcome(), ReplaceOutcome::Succeeded);
        QCOMPARE(readAll(program()), release);
        QCOMPARE(readAll(program() + ".00001.exe"), old);
    } else {
        QCOMPARE(result.outcome(), ReplaceOutcome::Abandoned);
        QCOMPARE(readAll(program()), old);
        // After the abort the backup has its old name back and the staged copy is gone.
        QCOMPARE(QDir(QFileInfo(program()).path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList({"tool.exe", "tool.exe.pub"}));
    }
    QCOMPARE(QFile::permissions(program()) & BitsMask, ProgramBits);
#endif
}

// The download is read once, into a copy of the replacer's own; whatever happens to the file in
// the shared folder after that copy was checked never reaches the program's place.
void TestProgramReplacer::downloadChangedAfterCheck()
{
    install("a.pub");
    offer("tool-1.0.7.exe", "tool-1.0.7.exe.minisig");
    ScriptedFiles files;
    // Swaps the download as soon as the private copy exists. If a later step read the download
    // again, it would get the tampered bytes and the final comparison would fail.
    files.m_afterStage = [&](const QString &) {
        QVERIFY(copyFile(fixture("tampered.exe"), download()));
    };
    // The first copy fails, so the retry comes after the download was swapped as well.
    files.m_copyFailures = 1;
    ProgramReplacer replacer(&files);
    replacer.setCopyFailurePrompt([] { return CopyFailureAnswer::Retry; });
    const ReplaceResult result = replacer.replace(request("1.0.7"));
    QCOMPARE(result.outcome(), ReplaceOutcome::Succeeded);
    QCOMPARE(readAll(program()), readAll(fixture("tool-1.0.7.exe")));
    // The private copy is removed after a success too, not just after a refusal.
    QVERIFY(!QFile::exists(files.m_staged));
}

void TestProgramReplacer::installedFile_data()
{
    QTest::addColumn<QString>("installedAs");
    QTest::addRow("through a symbolic link") << "link";
    QTest::addRow("owned by another user") << "other-owner";
    QTest::addRow("in a folder that takes no new file") << "immutable-folder";
}

// The program file as it is really installed keeps what makes it that: a link stays a link to
// the replaced file, a file keeps its owner and group, and a folder that takes no new file gets
// the program overwritten in place.
void TestProgramReplacer::installedFile()
{
    QFETCH(QString, installedAs);
    install("a.pub");
    const QByteArray old = readAll(program());
    offer("tool-1.0.7.exe", "tool-1.0.7.exe.minisig");
    const QString folder = QFileInfo(program()).path();
    // Where the program file really is; differs from program() when that is a link.
    QString real = program();
    QString immutable;
    // An immutable folder could not be deleted with the work folder, so the flag is taken off on
    // any way out. The name stays empty until the flag has been set, which makes the guard do
    // nothing in the other rows.
    const auto release = qScopeGuard([&] {
        if (!immutable.isEmpty())
            run(QStringLiteral("chattr"), {QStringLiteral("-i"), immutable});
    });

    if (installedAs == u"link") {
        QVERIFY(QDir(m_work->path()).mkpath(QStringLiteral("Kurulum")));
        real = m_work->filePath(QStringLiteral("Kurulum/tool.exe"));
        // The key stays beside the link. It belongs to the path in the request, while the backup
        // belongs to the file the link names.
        QVERIFY(QFile::rename(program(), real));
        // A relative link is read from its own folder, so this leads from Uygulama to Kurulum.
        QVERIFY(QFile::link(QStringLiteral("../Kurulum/tool.exe"), program()));
    } else if (installedAs == u"other-owner") {
#ifdef Q_OS_UNIX
        if (::geteuid() != 0)
            QSKIP("only root can give a file to another user");
        // Plain numbers are enough here; no accounts with these ids have to exist.
        QVERIFY(::chown(QFile::encodeName(program()).constData(), 4321, 4322) == 0);
        QVERIFY(QFile::setPermissions(program(), ProgramBits));
#else
        QSKIP("needs chown");
#endif
    } else {
        // Started directly and not through run(), as a refusal here skips the row instead of
        // failing it. The flag stops files from being added to, renamed in or removed from the
        // folder, while the program file itself can still be written.
        QProcess chattr;
        chattr.start(QStringLiteral("chattr"), {QStringLiteral("+i"), folder});
        if (!chattr.waitForFinished(10000) || chattr.exitCode() != 0)
            QSKIP("this file system has no immutable folders");
        immutable = folder;
    }
    const QFileInfo before(real);

    ProgramReplacer replacer;
    // An unexpected copy failure then ends the run as Abandoned instead of repeating.
    replacer.setCopyFailurePrompt([] { return CopyFailureAnswer::Abort; });
    const ReplaceResult result = replacer.replace(request("1.0.7"));
    QCOMPARE(result.outcome(), ReplaceOutcome::Succeeded);
    QCOMPARE(readAll(real), readAll(fixture("tool-1.0.7.exe")));
    const QFileInfo after(real);
    QCOMPARE(after.permissions() & BitsMask, ProgramBits);
    QCOMPARE(after.ownerId(), before.ownerId());
    QCOMPARE(after.groupId(), before.groupId());

    if (installedAs == u"link") {
        // The rename in copy() would have put a plain file in the link's place had the link not
        // been resolved first.
        QVERIFY(QFileInfo(program()).isSymLink());
        QCOMPARE(QFileInfo(program()).canonicalFilePath(), QFileInfo(real).canonicalFilePath());
        // The backup is beside the real file; the check below shows that the link's folder got
        // nothing new.
        QCOMPARE(readAll(real + ".00001.exe"), old);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 QStringList({"tool.exe", "tool.exe.pub"}));
    } else if (installedAs == u"immutable-folder") {
        // Nothing could be added beside it: no backup, and nothing left in the folder.
        QVERIFY(result.backupPath().isEmpty());
        // The move aside failed, the private copy went to the temporary folder, and copy() fell
        // back to writing into the existing file.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden),
                 QStringList({"tool.exe", "tool.exe.pub"}));
    } else {
        QCOMPARE(readAll(result.backupPath()), old);
    }
}

// Overwriting in place that fails partway (the disk fills up) puts the old program back.
void TestProgramReplacer::inPlaceFailureRestoresProgram()
{
#ifndef Q_OS_UNIX
    QSKIP("needs chattr and setrlimit");
#else
    install("a.pub");
    const QByteArray old = readAll(program());
    // About 64 KiB larger than the usual release, which is what lets the limit below tell the two
    // programs apart.
    offer("tool-1.0.7-big.exe", "tool-1.0.7-big.exe.minisig");
    const QString folder = QFileInfo(program()).path();
    QProcess chattr;
    // With the folder immutable no temporary file can be made beside the program, which forces the
    // overwrite in place.
    chattr.start(QStringLiteral("chattr"), {QStringLiteral("+i"), folder});
    if (!chattr.waitForFinished(10000) || chattr.exitCode() != 0)
        QSKIP("this file system has no immutable folders");

    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto savedSignal = std::signal(SIGXFSZ, SIG_IGN);
    // Undoes the limit, the signal setting and the folder flag together; the folder could not be
    // deleted otherwise.
    const auto restore = qScopeGuard([&] {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, savedSignal);
        run(QStringLiteral("chattr"), {QStringLiteral("-i"), folder});
    });
    rlimit small = saved;
    // The margin matters in both directions: the old content must fit when it is saved to the
    // temporary folder and again when it is written back, while the larger release has to hit the
    // limit partway.
    small.rlim_cur = rlim_t(old.size() + 4096); // the old program fits, the new one does not
    ScriptedFiles files;
    // After staging, as the private copy of the large release would not fit under the limit.
    files.m_afterStage = [&](const QString &) { QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0); };
    ProgramReplacer replacer(&files);
    QByteArray whileAsking;
    replacer.setCopyFailurePrompt([&] {
        // Read while the question is open, so the old content must already be back when copy()
        // returns false. The replacer has no backup here and could not restore it later.
        whileAsking = readAll(program());
        return CopyFailureAnswer::Abort;
    });
    const ReplaceResult result = replacer.replace(request("1.0.7"));
    QCOMPARE(result.outcome(), ReplaceOutcome::Abandoned);
    QCOMPARE(whileAsking, old);
    QCOMPARE(readAll(program()), old);
    // The content was written back into the same file, so the bits were not touched.
    QCOMPARE(QFile::permissions(program()) & BitsMask, ProgramBits);
    QCOMPARE(result.message(), ProgramReplacer::installLaterMessage(download()));
#endif
}

// Runs with a QCoreApplication and so without a display. The include after it holds the
// meta-object code for the Q_OBJECT class, which has to be compiled here because the class is
// declared in a .cpp file.
QTEST_GUILESS_MAIN(TestProgramReplacer)
#include "tst_programreplacer.moc"
