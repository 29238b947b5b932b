/*
 * Checks the version reader against real PE files built by a script, the project's own ELF
 * binaries, and small ELF images made in memory. Damage is done to copies of good files, one spot
 * at a time, and the exact error code is compared wherever the outcome is known. initTestCase()
 * has to succeed first, because the PE tests read the fixtures it leaves in the shared temporary
 * folder. The last tests leave memory for the file system: missing and odd files, and one that
 * shrinks while it is read.
 */
#include "ElfImageBuilder.h"

#include "versioninfo/ElfVersionReader.h"
#include "versioninfo/FileVersion.h"
#include "versioninfo/VersionReader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace travune::versioninfo;

// VersionError is a column type in several data tables, and QTest stores column values by their Qt
// meta type.
Q_DECLARE_METATYPE(travune::versioninfo::VersionError)

namespace {

// The span borrows the array's memory, so the array has to outlive it and stay unchanged while the
// span is in use.
std::span<const uint8_t> bytesOf(const QByteArray &data)
{
    return {reinterpret_cast<const uint8_t *>(data.constData()), size_t(data.size())};
}

// The cast to uint8_t comes before the widening: where char is signed, a byte such as 0xFF would
// otherwise spread ones over the higher bytes of the result.
uint32_t le32(const QByteArray &d, qsizetype at)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= uint32_t(uint8_t(d.at(at + i))) << (8 * i);
    return v;
}

// Overwrites in place and never changes the array's length, so the offsets found earlier stay
// valid. Bits of the value above the given width are dropped.
void setLe(QByteArray &d, qsizetype at, uint32_t value, int width)
{
    for (int i = 0; i < width; ++i)
        d[at + i] = char((value >> (8 * i)) & 0xFF);
}

// 0xFEEF04BD as it lies in the file, low byte first. The length is given explicitly here and
// below; without it the key would end at its first NUL.
const QByteArray fixedSignature("\xBD\x04\xEF\xFE", 4);
// Fifteen UTF-16 characters and a terminating NUL, two bytes each, make 32 bytes.
const QByteArray versionKey("V\0S\0_\0V\0E\0R\0S\0I\0O\0N\0_\0I\0N\0F\0O\0\0\0", 32);

// Offsets of a few structures inside a good fixture, found the way a person with a hex
// editor would, so that each corruption hits exactly one field.
struct PeLandmarks
{
    qsizetype peHeader = 0;
    qsizetype optionalHeader = 0;
    qsizetype resourceDirectoryEntry = 0; // the data directory's RVA/size pair
    qsizetype rsrc = 0;                   // file offset of the resource tree's root
    qsizetype firstTypeEntry = 0;
    qsizetype dataEntry = 0;
    qsizetype versionBlock = 0;

    // Follows the first entry on each level of the resource tree, so it needs a PE whose first
    // resource type is the version resource. Nothing is checked here: a missing .rsrc header or
    // key would give meaningless offsets, which is why corruptedPe() tests two of the results
    // before using them.
    explicit PeLandmarks(const QByteArray &pe)
    {
        peHeader = le32(pe, 0x3C);
        // The 4-byte signature and the 20-byte file header come first.
        optionalHeader = peHeader + 24;
        // The magic is 0x020B for PE32+ and 0x010B for PE32, so its high byte tells them apart.
        const bool pe32plus = uint8_t(pe.at(optionalHeader + 1)) == 0x02;
        // The data directories start at 112 or 96, depending on the format. Resources are the
        // third 8-byte entry, hence 16 more.
        resourceDirectoryEntry = optionalHeader + (pe32plus ? 112 : 96) + 16;
        // The section table follows the optional header, whose size is the 16-bit field at
        // peHeader + 20, so it is read from the file rather than assumed.
        const qsizetype sectionTable =
            optionalHeader + (uint8_t(pe.at(peHeader + 20)) | uint8_t(pe.at(peHeader + 21)) << 8);
        // Section names fill eight bytes, padded with NULs. Starting at the section table keeps an
        // earlier match in the headers from being taken for it.
        const qsizetype rsrcHeader = pe.indexOf(QByteArray(".rsrc\0\0\0", 8), sectionTable);
        rsrc = le32(pe, rsrcHeader + 20);
        // A resource directory has a 16-byte header before its entries, and the second half of an
        // entry is an offset from the tree's root.
        firstTypeEntry = rsrc + 16;
        // The top bit only marks the target as a subdirectory and is masked off to get the offset:
        // 0x80000018 leads to rsrc + 0x18.
        const qsizetype names = rsrc + (le32(pe, firstTypeEntry + 4) & 0x7FFFFFFF);
        const qsizetype languages = rsrc + (le32(pe, names + 16 + 4) & 0x7FFFFFFF);
        // No mask on this level: a language entry points at a data entry, a leaf, so the top bit
        // is clear.
        dataEntry = rsrc + le32(pe, languages + 16 + 4);
        // Three 16-bit fields, wLength, wValueLength and the type, stand before the key, so the
        // block starts six bytes earlier.
        versionBlock = pe.indexOf(versionKey) - 6;
    }
};

// One way to damage a good PE. The name becomes part of the test row's label, and apply changes
// the copy it is given, using landmarks taken while that copy was still intact.
struct Corruption
{
    const char *name;
    std::function<void(QByteArray &, const PeLandmarks &)> apply;
    VersionError expected;
};

// The expected codes draw the line between absent and damaged: a zero resource RVA, another
// resource type or an empty value means NoVersionInfo, while a version block that is announced but
// cannot be followed means CorruptVersionInfo. The lengths are chosen against the block's layout:
// 6 bytes of fields and 32 of key, padded to 40, then 52 of fixed data, so a wLength of 60 ends
// inside the fixed part and a wValueLength of 20 is shorter than it.
const QList<Corruption> &corruptions()
{
    static const QList<Corruption> list{
        {"no MZ", [](QByteArray &d, const PeLandmarks &) { d[0] = 'X'; },
         VersionError::UnknownFormat},
        {"e_lfanew beyond the file",
         [](QByteArray &d, const PeLandmarks &) { setLe(d, 0x3C, 0xFFFFFFF0, 4); },
         VersionError::CorruptFile},
        {"e_lfanew at the last bytes",
         [](QByteArray &d, const PeLandmarks &) { setLe(d, 0x3C, uint32_t(d.size() - 2), 4); },
         VersionError::CorruptFile},
        {"PE signature", [](QByteArray &d, const PeLandmarks &m) { d[m.peHeader + 1] = 'X'; },
         VersionError::CorruptFile},
        {"optional header magic",
         [](QByteArray &d, const PeLandmarks &m) { setLe(d, m.optionalHeader, 0x0107, 2); },
         VersionError::CorruptFile},
        {"optional header size past the file",
         [](QByteArray &d, const PeLandmarks &m) { setLe(d, m.peHeader + 20, 0xFFFF, 2); },
         VersionError::CorruptFile},
        {"section count past the file",
         [](QByteArray &d, const PeLandmarks &m) { setLe(d, m.peHeader + 6, 0xFFFF, 2); },
         VersionError::CorruptFile},
        {"no resource directory",
         [](QByteArray &d, const PeLandmarks &m) { setLe(d, m.resourceDirectoryEntry, 0, 4); },
         VersionError::NoVersionInfo},
        {"resource RVA outside every section",
         [](QByteArray &d, const PeLandmarks &m) {
             // Not zero, unlike the row before: the file claims to have resources but no section
             // holds them, so this is damage and not absence.
             setLe(d, m.resourceDirectoryEntry, 0x7FFFFF00, 4);
         },
         VersionError::CorruptFile},
        {"root directory claims 65535 entries",
         [](QByteArray &d, const PeLandmarks &m) { setLe(d, m.rsrc + 14, 0xFFFF, 2); },
         VersionError::CorruptFile},
        {"type entry is not RT_VERSION",
         [](QByteArray &d, const PeLandmarks &m) { setLe(d, m.firstTypeEntry, 17, 4); },
         VersionError::NoVersionInfo},
        {"type entry points back at the root",
         [](QByteArray &d, const PeLandmarks &m) { setLe(d, m.firstTypeEntry + 4, 0x80000000, 4); },
         VersionError::CorruptVersionInfo},
        {"type entry points past the section",
         [](QByteArray &d, const PeLandmarks &m) { setLe(d, m.firstTypeEntry + 4, 0xFFFFFFF0, 4); },
         VersionError::CorruptVersionInfo},
        {"data entry RVA outside every section",
         [](QByteArray &d, const PeLandmarks &m) { setLe(d, m.dataEntry, 0x7FFFFF00, 4); },
         VersionError::CorruptVersionInfo},
        {"data entry size past the section",
         [](QByteArray &d, const PeLandmarks &m) { setLe(d, m.dataEntry + 4, 0x7FFFFFFF, 4); },
         VersionError::CorruptVersionInfo},
        {"wLength past the resource",
         [](QByteArray &d, const PeLandmarks &m) { setLe(d, m.versionBlock, 0xFFFF, 2); },
         VersionError::CorruptVersionInfo},
        {"wLength cuts the fixed block",
         [](QByteArray &d, const PeLandmarks &m) { setLe(d, m.versionBlock, 60, 2); },
         VersionError::CorruptVersionInfo},
        {"wValueLength zero",
         [](QByteArray &d, const PeLandmarks &m) { setLe(d, m.versionBlock + 2, 0, 2); },
         VersionError::NoVersionInfo},
        {"wValueLength too short",
         [](QByteArray &d, const PeLandmarks &m) { setLe(d, m.versionBlock + 2, 20, 2); },
         VersionError::CorruptVersionInfo},
        {"key misspelt", [](QByteArray &d, const PeLandmarks &m) { d[m.versionBlock + 6] = 'W'; },
         VersionError::CorruptVersionInfo},
        {"fixed block signature",
         [](QByteArray &d, const PeLandmarks &) { d[d.indexOf(fixedSignature)] = 0; },
         VersionError::CorruptVersionInfo},
    };
    return list;
}

} // namespace

// QTest runs the private slots in the order they are declared, calling the slot with the _data
// suffix first to fill the table for the test of the same name.
class TestVersionReader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void installedVersionText_data();
    void installedVersionText();

    void peFixtures_data();
    void peFixtures();
    void corruptedPe_data();
    void corruptedPe();
    void secondLanguageWhenFirstIsBroken();
    void truncatedPe_data();
    void truncatedPe();
    void everyByteFlippedPe_data();
    void everyByteFlippedPe();

    void ownBinaries_data();
    void ownBinaries();
    void strippedOwnBinary();
    void objcopyAddedSection();
    void elfImages_data();
    void elfImages();
    void truncatedElf();

    void fileErrors_data();
    void fileErrors();
    void cutShortWhileRead_data();
    void cutShortWhileRead();

private:
    QString fixture(const QString &name) const { return m_dir.filePath(name); }
    QByteArray fixtureBytes(const QString &name) const;

    // Shared by all the tests, so file names must not clash between them. QTemporaryDir removes
    // the folder with its contents when the test object is destroyed.
    QTemporaryDir m_dir;
};

// Builds the PE fixtures once for the whole run. A failed check in this slot makes QTest skip the
// remaining test functions, so none of them runs on a half-filled folder.
void TestVersionReader::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const struct
    {
        const char *name, *arch, *kind, *version;
    } fixtures[] = {
        {"pe64-1.2.3.4.dll", "x86_64", "version", "1.2.3.4"},
        {"pe32-1.2.3.4.dll", "i686", "version", "1.2.3.4"},
        {"pe64-10.0.0.255.dll", "x86_64", "version", "10.0.0.255"},
        {"pe32-10.0.0.255.dll", "i686", "version", "10.0.0.255"},
        {"pe64-noversion.dll", "x86_64", "noversion", "0.0.0.0"},
        {"pe32-noresource.dll", "i686", "noresource", "0.0.0.0"},
        {"pe64-twolanguages.dll", "x86_64", "twolanguages", "1.2.3.4"},
    };
    // A missing mingw tool fails here, loudly: these tests must never pass without real PEs.
    for (const auto &f : fixtures) {
        // Merged channels bring the script's error output into readAll(), and so into the failure
        // message below.
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("bash"),
                {QStringLiteral(PE_FIXTURE_SCRIPT), f.arch, f.kind, f.version, fixture(f.name)});
        // False after 60 seconds, and also when bash could not be started.
        QVERIFY2(p.waitForFinished(60000), f.name);
        QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0,
                 qPrintable(QStringLiteral("%1: %2").arg(f.name, p.readAll())));
    }
}

// Returns an empty array when the file cannot be opened, so callers have to check for that or for
// a landmark they expect in the data.
QByteArray TestVersionReader::fixtureBytes(const QString &name) const
{
    QFile f(fixture(name));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Each dword holds two 16-bit numbers, high half first. The installed text leaves out the third
// number: 0x00020005 and 0x00030011 are 2, 5, 3 and 17, which gives 2.5.17, while the full text
// keeps all four.
void TestVersionReader::installedVersionText_data()
{
    QTest::addColumn<uint32_t>("ms");
    QTest::addColumn<uint32_t>("ls");
    QTest::addColumn<QString>("installed");
    QTest::addColumn<QString>("full");
    QTest::addRow("1.2.3.4") << 0x00010002u << 0x00030004u << "1.2.4"
                             << "1.2.3.4";
    QTest::addRow("2.5.3.17") << 0x00020005u << 0x00030011u << "2.5.17"
                              << "2.5.3.17";
    QTest::addRow("10.0.0.255") << 0x000A0000u << 0x000000FFu << "10.0.255"
                                << "10.0.0.255";
    QTest::addRow("1.0.0.0") << 0x00010000u << 0x00000000u << "1.0.0"
                             << "1.0.0.0";
    // The largest value in all four places shows that the halves are treated as unsigned and do
    // not run into each other.
    QTest::addRow("all ones") << 0xFFFFFFFFu << 0xFFFFFFFFu << "65535.65535.65535"
                              << "65535.65535.65535.65535";
}

void TestVersionReader::installedVersionText()
{
    QFETCH(uint32_t, ms);
    QFETCH(uint32_t, ls);
    QFETCH(QString, installed);
    QFETCH(QString, full);
    const FileVersion v = FileVersion::fromDwords(ms, ls);
    QCOMPARE(v.installedVersionText(), installed);
    QCOMPARE(v.fullText(), full);
}

// The last two rows tell apart a PE with a resource tree that lacks a version and one without
// resources; both have to end in NoVersionInfo. Their installed text stays empty because the test
// does not look at it after an error.
void TestVersionReader::peFixtures_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<VersionError>("error");
    QTest::addColumn<QString>("installed");
    QTest::addRow("PE32+ 1.2.3.4") << "pe64-1.2.3.4.dll" << VersionError::None << "1.2.4";
    QTest::addRow("PE32 1.2.3.4") << "pe32-1.2.3.4.dll" << VersionError::None << "1.2.4";
    QTest::addRow("PE32+ 10.0.0.255") << "pe64-10.0.0.255.dll" << VersionError::None << "10.0.255";
    QTest::addRow("PE32 10.0.0.255") << "pe32-10.0.0.255.dll" << VersionError::None << "10.0.255";
    QTest::addRow("resources but no version")
        << "pe64-noversion.dll" << VersionError::NoVersionInfo << "";
    QTest::addRow("no resources at all")
        << "pe32-noresource.dll" << VersionError::NoVersionInfo << "";
}

void TestVersionReader::peFixtures()
{
    QFETCH(QString, file);
    QFETCH(VersionError, error);
    QFETCH(QString, installed);
    const VersionResult r = VersionReader::readFile(fixture(file));
    QCOMPARE(r.error(), error);
    if (r.ok()) {
        QCOMPARE(r.version().installedVersionText(), installed);
        // A result holds either a version or an error text: success must leave the text empty, and
        // failure must fill it.
        QVERIFY(r.errorString().isEmpty());
    } else {
        QVERIFY(!r.errorString().isEmpty());
    }
}

// Applies the whole list to a 64-bit and a 32-bit file, since their optional headers differ in
// layout. The row stores just the index, which corruptedPe() looks up in the same static list.
void TestVersionReader::corruptedPe_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("corruption");
    for (const char *file : {"pe64-1.2.3.4.dll", "pe32-1.2.3.4.dll"}) {
        for (int i = 0; i < corruptions().size(); ++i)
            QTest::addRow("%s: %s", file, corruptions()[i].name) << QString(file) << i;
    }
}

void TestVersionReader::corruptedPe()
{
    QFETCH(QString, file);
    QFETCH(int, corruption);
    QByteArray pe = fixtureBytes(file);
    QVERIFY(!pe.isEmpty());
    // Taken before the damage, because the walk itself depends on the fields that are about to be
    // broken.
    const PeLandmarks marks(pe);
    // A key that was not found gives -1 - 6 = -7, and the row stops here instead of writing to a
    // wrong place.
    QVERIFY(marks.versionBlock > 0 && marks.dataEntry > marks.rsrc);
    // The untouched copy has to read well first, so that the error seen after apply() can come
    // only from the change.
    QVERIFY(VersionReader::read(bytesOf(pe)).ok());

    const Corruption &c = corruptions()[corruption];
    c.apply(pe, marks);
    const VersionResult r = VersionReader::read(bytesOf(pe));
    QCOMPARE(r.error(), c.expected);
    QVERIFY(!r.errorString().isEmpty());
}

// Version resources in two languages (English 9.9.9.9 first, Turkish 1.2.3.4): the first
// readable block counts, and a broken one does not hide a good one.
void TestVersionReader::secondLanguageWhenFirstIsBroken()
{
    QByteArray pe = fixtureBytes(QStringLiteral("pe64-twolanguages.dll"));
    QCOMPARE(VersionReader::read(bytesOf(pe)).version().fullText(), QStringLiteral("9.9.9.9"));

    const qsizetype english = pe.indexOf(fixedSignature + QByteArray("\0\0\1\0\x09\0\x09\0", 8));
    QVERIFY(english >= 0);
    // One wrong signature byte is enough to make this block unreadable, while the resource tree
    // around it stays intact.
    pe[english] = 0;
    QCOMPARE(VersionReader::read(bytesOf(pe)).version().fullText(), QStringLiteral("1.2.3.4"));

    // The English signature no longer matches, so the first hit is now the Turkish block. With
    // both broken the answer has to be CorruptVersionInfo, not NoVersionInfo, because blocks are
    // still there.
    pe[pe.indexOf(fixedSignature)] = 0;
    QCOMPARE(VersionReader::read(bytesOf(pe)).error(), VersionError::CorruptVersionInfo);
}

void TestVersionReader::truncatedPe_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("PE32+") << "pe64-10.0.0.255.dll";
    QTest::newRow("PE32") << "pe32-10.0.0.255.dll";
}

// Every prefix of a good file: those that cut the fixed block fail, none reads out of bounds
// (the sanitizer build checks that), and no prefix yields a wrong version.
void TestVersionReader::truncatedPe()
{
    QFETCH(QString, file);
    const QByteArray pe = fixtureBytes(file);
    const qsizetype blockEnd = pe.indexOf(fixedSignature) + 52;
    // A missing signature gives -1 + 52 = 51 and fails here, before the loop could run with a
    // meaningless limit.
    QVERIFY(blockEnd > 52);
    for (qsizetype len = 0; len < pe.size(); ++len) {
        // left() copies the bytes into a buffer of their own, so a read beyond the prefix cannot
        // quietly land in the rest of the good file.
        const QByteArray prefix = pe.left(len);
        const VersionResult r = VersionReader::read(bytesOf(prefix));
        // Past the end of the fixed block both outcomes are allowed, since the cut may still fall
        // inside something the headers promise; but if a version comes back, it has to be the
        // right one.
        if (len < blockEnd)
            QVERIFY2(!r.ok(), qPrintable(QString::number(len)));
        else if (r.ok())
            QCOMPARE(r.version().fullText(), QStringLiteral("10.0.0.255"));
    }
}

// Works on the same two files as the truncation test, so it borrows that table.
void TestVersionReader::everyByteFlippedPe_data()
{
    truncatedPe_data();
}

// A crude, deterministic fuzz over real files: each single-byte change either still reads, or
// fails with a message; the sanitizer build turns any stray read into a failure.
void TestVersionReader::everyByteFlippedPe()
{
    QFETCH(QString, file);
    const QByteArray pe = fixtureBytes(file);
    QVERIFY(!pe.isEmpty());
    for (qsizetype at = 0; at < pe.size(); ++at) {
        // 0xFF inverts the whole byte; 0x80 flips only the top bit, which turns small counts and
        // offsets into large ones or toggles a flag. Each change starts from a fresh copy, so the
        // damage never adds up.
        for (char mask : {char(0xFF), char(0x80)}) {
            QByteArray changed = pe;
            changed[at] = char(changed[at] ^ mask);
            const VersionResult r = VersionReader::read(bytesOf(changed));
            // The version is not compared: a flip inside the version dwords gives another number
            // that is just as readable.
            QVERIFY(r.ok() || !r.errorString().isEmpty());
        }
    }
}

// Paths and versions come in as macros from the build. The second row has a version of its own, so
// a reader that always reported the project's version would fail there unless the two were equal.
void TestVersionReader::ownBinaries_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("full");
    QTest::addRow("this test, project version")
        << QCoreApplication::applicationFilePath() << QStringLiteral(PROJECT_RELEASE_VERSION_TEXT);
    QTest::addRow("stamped helper, explicit version")
        << QStringLiteral(STAMPED_HELPER_PATH) << QStringLiteral("10.0.0.255");
}

// Executables built with project_embed_version() read back the version CMake wrote.
void TestVersionReader::ownBinaries()
{
    QFETCH(QString, path);
    QFETCH(QString, full);
    const VersionResult r = VersionReader::readFile(path);
    QVERIFY2(r.ok(), qPrintable(r.errorString()));
    QCOMPARE(r.version().fullText(), full);
}

// Packagers strip binaries; the version section is allocated data and must survive.
void TestVersionReader::strippedOwnBinary()
{
    const QString stripped = fixture(QStringLiteral("stripped-helper"));
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    // Writes to a new file with -o, because the helper itself is used again by other tests.
    p.start(QStringLiteral("strip"), {QStringLiteral("-s"), QStringLiteral("-o"), stripped,
                                      QStringLiteral(STAMPED_HELPER_PATH)});
    QVERIFY(p.waitForFinished(60000));
    QVERIFY2(p.exitCode() == 0, p.readAll().constData());
    const VersionResult r = VersionReader::readFile(stripped);
    QVERIFY2(r.ok(), qPrintable(r.errorString()));
    QCOMPARE(r.version().installedVersionText(), QStringLiteral("10.0.255"));
}

// The recipe README.md gives for other Linux programs: objcopy adds the block as a section.
void TestVersionReader::objcopyAddedSection()
{
    const QString block = fixture(QStringLiteral("block.bin"));
    QFile f(block);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The same 52-byte block the ELF image tests use, here as a plain file for objcopy to embed.
    f.write(ElfImageBuilder::fixedBlock(2, 5, 3, 17));
    // Closing flushes the block to disk before objcopy, a separate process, opens it.
    f.close();

    const QString unstamped = fixture(QStringLiteral("unstamped"));
    const QString restamped = fixture(QStringLiteral("restamped"));
    // The order matters: the first step takes the helper's own stamp out and writes unstamped, and
    // the second step reads that file and adds the new section to it.
    const QList<QStringList> steps{
        {QStringLiteral("--remove-section=.qvversion"), QStringLiteral(STAMPED_HELPER_PATH),
         unstamped},
        {QStringLiteral("--add-section"), QStringLiteral(".qvversion=") + block,
         QStringLiteral("--set-section-flags"), QStringLiteral(".qvversion=readonly,data"),
         unstamped, restamped},
    };
    for (const QStringList &args : steps) {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("objcopy"), args);
        QVERIFY(p.waitForFinished(60000));
        QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0,
                 p.readAll().constData());
    }
    // Shows that the first step really removed the old stamp, so the version read below can come
    // only from the added block.
    QCOMPARE(VersionReader::readFile(unstamped).error(), VersionError::NoVersionInfo);
    const VersionResult r = VersionReader::readFile(restamped);
    QVERIFY2(r.ok(), qPrintable(r.errorString()));
    QCOMPARE(r.version().installedVersionText(), QStringLiteral("2.5.17"));
}

// Combines 14 changes with both classes and both byte orders, 56 rows in all. The change is passed
// as text and matched by elfImages(), so a name added here needs a branch there.
void TestVersionReader::elfImages_data()
{
    QTest::addColumn<bool>("is64");
    QTest::addColumn<bool>("bigEndian");
    QTest::addColumn<QString>("change");
    QTest::addColumn<VersionError>("error");
    const struct
    {
        const char *change;
        VersionError error;
    } changes[] = {
        {"none", VersionError::None},
        {"extended numbering", VersionError::None},
        {"longer section", VersionError::None},
        {"no version section", VersionError::NoVersionInfo},
        {"other section name", VersionError::NoVersionInfo},
        {"name without its NUL", VersionError::NoVersionInfo},
        {"no section table", VersionError::NoVersionInfo},
        {"section shorter than the block", VersionError::CorruptVersionInfo},
        {"section without file bytes", VersionError::CorruptVersionInfo},
        {"section offset past the file", VersionError::CorruptVersionInfo},
        {"section size near 2^64", VersionError::None},
        {"bad block signature", VersionError::CorruptVersionInfo},
        {"section table past the file", VersionError::CorruptFile},
        {"string table index out of range", VersionError::CorruptFile},
    };
    for (bool is64 : {false, true}) {
        for (bool big : {false, true}) {
            for (const auto &c : changes) {
                QTest::addRow("ELF%d %s: %s", is64 ? 64 : 32, big ? "BE" : "LE", c.change)
                    << is64 << big << QString(c.change) << c.error;
            }
        }
    }
}

void TestVersionReader::elfImages()
{
    QFETCH(bool, is64);
    QFETCH(bool, bigEndian);
    QFETCH(QString, change);
    QFETCH(VersionError, error);

    ElfImageBuilder b;
    b.is64 = is64;
    b.bigEndian = bigEndian;
    b.block = ElfImageBuilder::fixedBlock(3, 1, 4, 15);
    // Several values sit right at a limit. A size of 51 is one byte short of the fixed block;
    // index 9 lies beyond the three sections; the section names one letter longer and one letter
    // shorter than .qvversion show that the whole name has to match. Offset 0xFFFFFFF0 plus 52
    // would wrap round to 36 in 32-bit arithmetic and seem to lie inside the file.
    if (change == "extended numbering")
        b.extendedNumbering = true;
    else if (change == "longer section")
        b.block += QByteArray(12, 'x');
    else if (change == "no version section")
        b.withVersionSection = false;
    else if (change == "other section name")
        b.sectionName = ".qvversion2";
    else if (change == "name without its NUL")
        b.sectionName = ".qvversio";
    else if (change == "no section table")
        b.shoffOverride = 0;
    else if (change == "section shorter than the block")
        b.versionSizeOverride = 51;
    else if (change == "section without file bytes")
        b.versionSectionType = 8; // SHT_NOBITS
    else if (change == "section offset past the file")
        b.versionOffsetOverride = 0xFFFFFFF0;
    else if (change == "section size near 2^64")
        b.versionSizeOverride = is64 ? -2 : 0xFFFFFFFF; // only the first 52 bytes are read
    else if (change == "bad block signature")
        b.block[3] = 0;
    else if (change == "section table past the file")
        b.shoffOverride = 0x7FFFFFF0;
    else if (change == "string table index out of range")
        b.shstrndxOverride = 9;
    else
        QCOMPARE(change, QStringLiteral("none"));
    // -2 is just a marker here, since build() takes negative overrides as not set. It becomes
    // INT64_MAX, 2^63 - 1, the largest size this signed field can pass on; a 32-bit image uses
    // 0xFFFFFFFF instead.
    if (b.versionSizeOverride == -2)
        b.versionSizeOverride = INT64_MAX;

    const QByteArray elf = b.build();
    const VersionResult r = VersionReader::read(bytesOf(elf));
    QCOMPARE(r.error(), error);
    if (r.ok())
        QCOMPARE(r.version().installedVersionText(), QStringLiteral("3.1.15"));
    else
        QVERIFY(!r.errorString().isEmpty());
}

// The builder puts the table of section names last in the section table, so even a cut of one byte
// damages a header the reader needs: the 64-bit image is 336 bytes long, and 335 must already
// fail.
void TestVersionReader::truncatedElf()
{
    for (bool is64 : {false, true}) {
        ElfImageBuilder b;
        b.is64 = is64;
        b.block = ElfImageBuilder::fixedBlock(1, 2, 3, 4);
        const QByteArray elf = b.build();
        QVERIFY(VersionReader::read(bytesOf(elf)).ok());
        // The section headers sit at the end, so every shorter prefix must fail.
        for (qsizetype len = 0; len < elf.size(); ++len) {
            const QByteArray prefix = elf.left(len);
            QVERIFY2(!VersionReader::read(bytesOf(prefix)).ok(), qPrintable(QString::number(len)));
        }
    }
}

// A null QByteArray() means that no file is written, while QByteArray("") is empty but not null
// and creates an empty file. That difference separates the "missing file" row from "empty file".
void TestVersionReader::fileErrors_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<VersionError>("error");
    QTest::addRow("missing file") << "missing.exe" << QByteArray() << VersionError::Unreadable;
    QTest::addRow("folder") << "folder.exe" << QByteArray() << VersionError::Unreadable;
    QTest::addRow("empty file") << "empty.exe" << QByteArray("") << VersionError::UnknownFormat;
    QTest::addRow("text file") << "notes.txt" << QByteArray("Merhaba\n")
                               << VersionError::UnknownFormat;
    // The magic alone already picks the parser, so these two bytes count as a damaged PE and not
    // as an unknown format.
    QTest::addRow("bare MZ") << "mz.exe" << QByteArray("MZ") << VersionError::CorruptFile;
    // The literal is split because E is a hex digit: written in one piece, the escape would run on
    // and take it in.
    QTest::addRow("bare ELF magic") << "elf"
                                    << QByteArray("\x7F"
                                                  "ELF")
                                    << VersionError::CorruptFile;
}

void TestVersionReader::fileErrors()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(VersionError, error);
    const QString path = fixture(name);
    if (name == "folder.exe") {
        QVERIFY(QDir(m_dir.path()).mkdir(name));
    } else if (!content.isNull()) {
        // Scoped to this block, so the destructor closes and flushes the file before the reader
        // opens it.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    const VersionResult r = VersionReader::readFile(path);
    QCOMPARE(r.error(), error);
    QVERIFY(!r.errorString().isEmpty());
}

namespace {

// A program file that another process cuts short to `keep` bytes right after the reader's
// first block: the moment a reader that mapped the file would die of SIGBUS.
class CutShortFile : public QFile
{
public:
    // Takes the length to cut to; the file itself stays whole until the first read.
    CutShortFile(const QString &path, qint64 keep)
        : QFile(path)
        , m_keep(keep)
    {
    }
    // Public so that the test can confirm that a read took place and the cut was tried.
    bool m_cut = false;

protected:
    // QIODevice::read() ends up here, so the reader needs no hook of its own. The data is read
    // first and the file cut afterwards: the first block arrives complete, and the loss shows only
    // on a later read.
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 count = QFile::readData(data, maxSize);
        if (!m_cut) {
            // Set before the process starts, so that the cut is tried just once, whatever comes of
            // it.
            m_cut = true;
            QProcess truncate;
            truncate.start(QStringLiteral("truncate"),
                           {QStringLiteral("-s"), QString::number(m_keep), fileName()});
            // A check macro would return from its function without a value, which does not fit
            // here, so a failure is only logged; the size comparison in the test then catches it.
            if (!truncate.waitForFinished(30000) || truncate.exitCode() != 0)
                qWarning("truncate failed: %s", truncate.readAllStandardError().constData());
        }
        return count;
    }

private:
    qint64 m_keep;
};

} // namespace

// With 0 or 200 bytes left, the second read already finds nothing at offset 1 MiB. The last row
// leaves ten bytes beyond that point, so the second read still succeeds with 10 and the third one
// returns nothing.
void TestVersionReader::cutShortWhileRead_data()
{
    QTest::addColumn<qint64>("keep");
    QTest::addRow("to nothing") << qint64(0);
    QTest::addRow("inside the headers") << qint64(200);
    QTest::addRow("after the first block") << qint64(1 << 20) + 10;
}

void TestVersionReader::cutShortWhileRead()
{
    QFETCH(qint64, keep);
    // A real PE with an overlay behind it, so that the file takes several reads.
    const QString path = fixture(QStringLiteral("cut-%1.dll").arg(keep));
    QByteArray bytes = fixtureBytes("pe64-1.2.3.4.dll");
    QVERIFY(!bytes.isEmpty());
    // With 3 MiB behind the PE and blocks of 1 MiB, at least four reads are needed, which leaves
    // room for the cut after the first.
    bytes.append(QByteArray(3 * 1024 * 1024, '\x5A'));
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(bytes), bytes.size());
    }
    // The overlay by itself must not disturb the reader; otherwise the failure below would prove
    // nothing about the cut.
    QVERIFY(VersionReader::readFile(path).ok());

    CutShortFile file(path, keep);
    // Unbuffered, as in the path overload, so that the first readData() call is for the reader's
    // own 1 MiB block and not for a smaller buffer fill.
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    const VersionResult r = VersionReader::readFile(file);
    QVERIFY(file.m_cut);
    // Confirms that the cut went through to the exact length, as a failed truncate leaves just a
    // warning.
    QCOMPARE(QFileInfo(path).size(), keep);
    QCOMPARE(r.error(), VersionError::Unreadable);
    // The reader passes the device's file name as the error detail, so the user's message names
    // the file.
    QVERIFY(r.errorString().contains(path));
}

// Creates a QCoreApplication, which applicationFilePath() in ownBinaries_data() relies on, and
// needs no display.
QTEST_GUILESS_MAIN(TestVersionReader)
#include "tst_versionreader.moc"
