#include "core/ring/BundledSounds.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using bell::BundledSounds;

namespace {

// Creates the parent directories before opening, since QFile does not make them. True means that
// the four bytes were accepted by write.
bool touch(const QString &path)
{
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).absolutePath()) && file.open(QIODevice::WriteOnly)
           && file.write("OggS") == 4;
}

} // namespace

class tst_BundledSounds : public QObject
{
    Q_OBJECT

private slots:
    void foundBesideTheProgramInTheBuildTree();
    void foundUnderTheInstallationPrefix_data();
    void foundUnderTheInstallationPrefix();
    void newDatabaseSettings();
};

void tst_BundledSounds::foundBesideTheProgramInTheBuildTree()
{
    // Where the build puts Belvane, and the sounds beside it.
    const QString found = BundledSounds::directoryFor(QStringLiteral(BELVANE_BINARY_DIR));
    QCOMPARE(found, QDir::cleanPath(QStringLiteral(BELVANE_BINARY_DIR "/sounds")));
    for (const char *name : BundledSounds::FileNames) {
        const QFileInfo sound(QDir(found).filePath(QLatin1String(name)));
        // The size must be 1001 to 204800 bytes, so an empty or missing file, whose size is 0,
        // fails before it is opened.
        QVERIFY2(sound.size() > 1000 && sound.size() <= 200 * 1024, qPrintable(sound.filePath()));
        QFile file(sound.filePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.read(4), QByteArray("OggS"));
    }
}

void tst_BundledSounds::foundUnderTheInstallationPrefix_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<bool>("found");
    QStringList all;
    for (const char *name : BundledSounds::FileNames)
        all << QStringLiteral("share/belvane/sounds/") + QLatin1String(name);
    QTest::addRow("installed") << all << true;
    // mid(1) drops the first name, so a directory holding all files but one must count as not
    // found.
    QTest::addRow("one missing") << all.mid(1) << false;
    QTest::addRow("nothing") << QStringList{} << false;
}

void tst_BundledSounds::foundUnderTheInstallationPrefix()
{
    QFETCH(QStringList, files);
    QFETCH(bool, found);
    QTemporaryDir prefix;
    QVERIFY(QDir(prefix.path()).mkpath("bin"));
    for (const QString &file : files)
        QVERIFY(touch(prefix.filePath(file)));
    // The lookup starts in bin and has to reach share/belvane/sounds, its sibling under the same
    // prefix.
    const QString dir = BundledSounds::directoryFor(prefix.filePath("bin"));
    QCOMPARE(dir, found ? QDir(prefix.filePath("share/belvane/sounds")).absolutePath() : QString());
}

void tst_BundledSounds::newDatabaseSettings()
{
    const bell::BellSettings settings =
        BundledSounds::newDatabaseSettings("/opt/b/share/belvane/sounds");
    QCOMPARE(settings.files[0], QStringLiteral("/opt/b/share/belvane/sounds/okul-zili.ogg"));
    QCOMPARE(settings.files[2], QStringLiteral("/opt/b/share/belvane/sounds/cikis-melodisi.ogg"));
    // The three durations belong to the three files by position.
    QCOMPARE(settings.durations, (std::array<int, 3>{5, 5, 10}));
    QVERIFY(!settings.autoStart);

    // Without the sounds the durations still come, and no file is named that is not there.
    const bell::BellSettings none = BundledSounds::newDatabaseSettings(QString());
    QCOMPARE(none.files, (std::array<QString, 3>{}));
    QCOMPARE(none.durations, (std::array<int, 3>{5, 5, 10}));
}

QTEST_GUILESS_MAIN(tst_BundledSounds)
#include "tst_BundledSounds.moc"
