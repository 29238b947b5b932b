/*
 * Checks the desktop entry that starts the program at login for one data folder. Environment
 * variables redirect the configuration folder to a temporary one, so path(), enable(), isEnabled()
 * and disable() work on real files there. The Exec line is tested as text first, because an older
 * entry is later matched to its folder through that line. The other tests follow entries through
 * being written, replaced and removed, beside those of other folders and programs.
 */
#include "core/desktop/AutostartEntry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using bell::AutostartEntry;

class tst_AutostartEntry : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void execLineQuotesAsDesktopEntriesRequire_data();
    void execLineQuotesAsDesktopEntriesRequire();
    void enableWritesTheEntryAndDisableRemovesIt();
    void eachFolderHasItsOwnEntry();
    void olderEntryBelongsToItsFolder();
    void relativeConfigHomeIsIgnored();

private:
    std::unique_ptr<QTemporaryDir> m_config;
    // The environment belongs to the whole process, so the values found by init() are kept here
    // for cleanup() to put back.
    QByteArray m_savedConfigHome;
    QByteArray m_savedHome;
};

// The user's own configuration is never touched: each test has a configuration folder of its own.
void tst_AutostartEntry::init()
{
    m_savedConfigHome = qgetenv("XDG_CONFIG_HOME");
    m_savedHome = qgetenv("HOME");
    m_config = std::make_unique<QTemporaryDir>();
    QVERIFY(m_config->isValid());
    // Must be set before a path is asked for, since the entry's place depends on it. encodeName()
    // gives the bytes that the file system uses for the name.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config->path()));
}

void tst_AutostartEntry::cleanup()
{
    // cleanup() also runs after a failed test, so a changed HOME or configuration folder does not
    // reach the next one.
    qputenv("XDG_CONFIG_HOME", m_savedConfigHome);
    qputenv("HOME", m_savedHome);
    m_config.reset();
}

// Two layers of escaping meet here. A single backslash in a folder's name becomes two inside the
// quotes, and the key file doubles these to four. A dollar sign takes one backslash, which ends up
// as two.
void tst_AutostartEntry::execLineQuotesAsDesktopEntriesRequire_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("dataDir");
    QTest::addColumn<QString>("exec");
    QTest::addRow("plain") << "/usr/bin/Belvane"
                           << "/home/ali/Belvane"
                           << "/usr/bin/Belvane --data-dir /home/ali/Belvane --minimized";
    // The blanks call for the quotes; the Turkish letters are written as they are. The options
    // themselves stay unquoted.
    QTest::addRow("blank and Turkish letters")
        << "/opt/Okul Zili/Belvane"
        << "/home/öğretmen/Zil Çizelgesi"
        << "\"/opt/Okul Zili/Belvane\" --data-dir \"/home/öğretmen/Zil Çizelgesi\" --minimized";
    // Inside quotes ", `, $ and \ take a backslash; the key file then doubles every backslash.
    QTest::addRow("shell characters") << "/opt/a$b/Belvane"
                                      << "/d/\"q\" `x` \\y"
                                      << "\"/opt/a\\\\$b/Belvane\" --data-dir \"/d/\\\\\"q\\\\\" "
                                         "\\\\`x\\\\` \\\\\\\\y\" --minimized";
    // A single percent sign would begin a field code in an Exec line, so it is doubled. It needs
    // no quotes.
    QTest::addRow("percent is no field code") << "/usr/bin/Belvane"
                                              << "/d/100%"
                                              << "/usr/bin/Belvane --data-dir /d/100%% --minimized";
    // A real line break would end the Exec line early. It is written as a backslash and an n, and
    // this backslash is not doubled.
    QTest::addRow("line break") << "/usr/bin/Belvane"
                                << "/d/a\nb"
                                << "/usr/bin/Belvane --data-dir \"/d/a\\nb\" --minimized";
}

void tst_AutostartEntry::execLineQuotesAsDesktopEntriesRequire()
{
    QFETCH(QString, program);
    QFETCH(QString, dataDir);
    QFETCH(QString, exec);
    QCOMPARE(AutostartEntry::execLine(program, dataDir), exec);
}

void tst_AutostartEntry::enableWritesTheEntryAndDisableRemovesIt()
{
    const QString path = AutostartEntry::path("/home/ali/Okul Zili");
    // Only the start and the end of the name are fixed here; the part between them tells the
    // folders apart.
    QVERIFY2(path.startsWith(m_config->filePath("autostart/belvane-")) && path.endsWith(".desktop"),
             qPrintable(path));
    // The same folder, however it is written, has the same entry.
    QCOMPARE(AutostartEntry::path("/home/ali/Okul Zili/"), path);
    // A closing slash and a "." step must not lead to a second entry for the same folder.
    QCOMPARE(AutostartEntry::path("/home/ali/./Okul Zili"), path);
    AutostartEntry entry("/home/ali/Okul Zili");
    QVERIFY(!entry.isEnabled());
    // Nothing to remove is no error.
    QVERIFY(entry.disable());

    // Another program's entry beside ours.
    QVERIFY(QDir(m_config->path()).mkpath("autostart"));
    QFile other(m_config->filePath("autostart/other.desktop"));
    QVERIFY(other.open(QIODevice::WriteOnly) && other.write("[Desktop Entry]\n") > 0);
    // Closing writes the content out, so the file is complete before the entry is enabled beside
    // it.
    other.close();
    QVERIFY2(entry.enable("/opt/belvane/bin/Belvane"), qPrintable(entry.errorString()));
    QVERIFY(entry.isEnabled());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Empty parts are skipped, so the line break at the end of the file adds no line. The group
    // header must come first.
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.first(), QStringLiteral("[Desktop Entry]"));
    QVERIFY(lines.contains("Type=Application"));
    // The entry says which folder it starts.
    QVERIFY(lines.contains("Name=Belvane (Okul Zili)"));
    QVERIFY(lines.contains(
        "Exec=/opt/belvane/bin/Belvane --data-dir \"/home/ali/Okul Zili\" --minimized"));
    // Closed so that the same object can be opened again below and read what the second enable()
    // wrote.
    file.close();

    // Enabled again, the entry is replaced, not doubled.
    QVERIFY(entry.enable("/opt/belvane/bin/Belvane"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(file.readAll()).count("Exec="), 1);
    file.close();
    // Our entry and the other program's make two; a third would be a second entry or something
    // left behind by the writing.
    QCOMPARE(QDir(m_config->filePath("autostart")).entryList(QDir::Files).size(), 2);

    QVERIFY(entry.disable());
    QVERIFY(!entry.isEnabled());
    QVERIFY(!QFile::exists(path));
    // Disabling removes our file only, not the folder or its other entries.
    QVERIFY(QFile::exists(m_config->filePath("autostart/other.desktop")));
}

// Two data folders: each is shown, started and removed apart.
void tst_AutostartEntry::eachFolderHasItsOwnEntry()
{
    AutostartEntry school("/srv/okul");
    AutostartEntry annex("/srv/ek bina");
    // The autostart folder does not exist yet in this test, so enable() has to create it.
    QVERIFY(school.enable("/usr/bin/Belvane"));
    QVERIFY(school.isEnabled());
    QVERIFY(!annex.isEnabled());
    // Unticking in the other folder removes nothing of this one.
    QVERIFY(annex.disable());
    QVERIFY(school.isEnabled());

    QVERIFY(annex.enable("/usr/bin/Belvane"));
    QVERIFY(school.isEnabled() && annex.isEnabled());
    QVERIFY(AutostartEntry::path("/srv/okul") != AutostartEntry::path("/srv/ek bina"));
    QVERIFY(school.disable());
    // Removing one folder's entry must leave the other one enabled.
    QVERIFY(!school.isEnabled() && annex.isEnabled());
    QVERIFY(QFile::exists(AutostartEntry::path("/srv/ek bina")));
}

// An entry of the older single name belongs to the folder its Exec line starts.
void tst_AutostartEntry::olderEntryBelongsToItsFolder()
{
    QVERIFY(QDir(m_config->path()).mkpath("autostart"));
    const QString older = m_config->filePath("autostart/belvane.desktop");
    QFile file(older);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The line is built by execLine(), so its quoting is the same as in an entry that the program
    // writes. The folder's name has a blank, so finding the owner means reading a quoted argument.
    file.write("[Desktop Entry]\nType=Application\nName=Belvane\nExec="
               + AutostartEntry::execLine("/usr/bin/Belvane", "/srv/okul zili").toUtf8()
               + "\nX-GNOME-Autostart-enabled=true\n");
    file.close();

    AutostartEntry school("/srv/okul zili");
    // This path is the beginning of the other folder's path, so a comparison by prefix would
    // wrongly claim the older entry for it.
    AutostartEntry other("/srv/okul");
    QVERIFY(school.isEnabled());
    QVERIFY(!other.isEnabled());
    // Succeeds, as there is nothing of its own to remove, but must leave the older file in place.
    QVERIFY(other.disable());
    QVERIFY(QFile::exists(older));

    // Written again under the folder's own name, the older entry goes: one start, not two.
    QVERIFY(school.enable("/usr/bin/Belvane"));
    QVERIFY(!QFile::exists(older));
    QVERIFY(QFile::exists(AutostartEntry::path("/srv/okul zili")));

    // Creates the older file again while the entry under the folder's own name still exists.
    // disable() then has to remove both, or isEnabled() would stay true. An Exec line alone is
    // enough to tell the owner.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[Desktop Entry]\nExec="
               + AutostartEntry::execLine("/usr/bin/Belvane", "/srv/okul zili").toUtf8() + "\n");
    file.close();
    QVERIFY(school.disable());
    QVERIFY(!school.isEnabled());
    QVERIFY(!QFile::exists(older));
}

void tst_AutostartEntry::relativeConfigHomeIsIgnored()
{
    // A relative XDG_CONFIG_HOME is invalid; the entry goes under ~/.config.
    qputenv("XDG_CONFIG_HOME", "relative/config");
    // HOME points to the temporary folder too, so the fallback to .config does not reach the
    // user's own files.
    qputenv("HOME", QFile::encodeName(m_config->path()));
    QVERIFY(AutostartEntry::path("/srv/zil").startsWith(m_config->filePath(".config/autostart/")));
    AutostartEntry entry("/srv/zil");
    QVERIFY(entry.enable("/usr/bin/Belvane"));
    // Shows that the file is really written where path() says, with .config and autostart created
    // on the way.
    QVERIFY(QFile::exists(AutostartEntry::path("/srv/zil")));
}

QTEST_GUILESS_MAIN(tst_AutostartEntry)
#include "tst_AutostartEntry.moc"
