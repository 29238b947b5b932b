// The session against real belvane.db files in a temporary folder: what opens, what is refused
// and left untouched, what rings from an older file, and what the end of a run writes.

#include "core/ring/BellService.h"
#include "core/ring/BellSession.h"
#include "core/ring/BundledSounds.h"
#include "core/ring/RingClock.h"
#include "core/schedule/ScheduleModel.h"
#include "core/store/AudioSettingsStore.h"
#include "core/store/BellSettings.h"
#include "core/store/Schema.h"
#include "player/BellPlayer.h"
#include "support/FileContents.h"
#include "support/SqliteFile.h"
#include "support/bell/DrivenClock.h"
#include "support/bell/FakeDevice.h"
#include "support/bell/FakePanel.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using bell::BellSession;
using bell::Schema;
using testsupport::fileHash;
using testsupport::queryValue;
using testsupport::runStatements;

namespace {

// Inside the due window of the 08:30:00 bell the tests write.
const QDateTime Tuesday(QDate(2026, 9, 15), QTime(8, 30, 1));

// The session on its doubles: a driven clock, a silent device and the panel as the core sees it.
struct Run
{
    Run() { clock.set(Tuesday); }

    std::shared_ptr<testsupport::DeviceLog> log = std::make_shared<testsupport::DeviceLog>();
    bell::BellPlayer player{std::make_unique<testsupport::FakeDevice>(log)};
    testsupport::FakePanel panel;
    testsupport::DrivenClock clock;
    BellSession session{clock, player, panel};
};

QStringList oldTables()
{
    return Schema::table("SAATLER").statements() + Schema::table("PARAM").statements()
           + QStringList{"INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (2, '08:30:00', 1)",
                         "INSERT INTO PARAM (FILE1, CALMASURESI1) VALUES ('/zil/bir.wav', 5)"};
}

// Whether this process is kept out of a folder without write permission (root is not).
bool permissionsHold(const QString &folder)
{
    QFile probe(QDir(folder).filePath(QStringLiteral("probe")));
    if (!probe.open(QIODevice::WriteOnly))
        return true;
    probe.remove();
    return false;
}

} // namespace

class tst_BellSession : public QObject
{
    Q_OBJECT

private slots:
    void newFolderOpensAndRings();
    void refusedFolderStaysClosed_data();
    void refusedFolderStaysClosed();
    void unreadableSettingsKeepTheScheduleAndWriteNothing();
    void olderDatabaseInReadOnlyFolderStillRings();
    void exitSave_data();
    void exitSave();
    void audioSettingsReachThePlayer();
};

void tst_BellSession::newFolderOpensAndRings()
{
    QTemporaryDir dir;
    Run run;
    QVERIFY2(run.session.open(dir.path()), qPrintable(run.session.errorString()));
    QVERIFY(run.session.isOpen() && run.session.hasSettings());
    QVERIFY(run.session.createdSchedule());
    QVERIFY(run.session.missingTables().isEmpty());
    QVERIFY(run.session.audioError().isEmpty());
    QVERIFY(run.session.scheduleModel() && run.session.scheduleModel()->isOpen());
    QCOMPARE(run.session.dataFolder(), QDir(dir.path()).absolutePath());
    // A new database starts with the bundled bells, which the session hands to the panel.
    QCOMPARE(run.session.settings(),
             bell::BundledSounds::newDatabaseSettings(bell::BundledSounds::directory()));

    QVERIFY(runStatements(dir.filePath("belvane.db"),
                          {"INSERT INTO SAATLER (GUN, SAAT, TIP) VALUES (2, '08:30:00', 1)"}));
    run.panel.values.files[0] = QStringLiteral("/zil/bir.wav");
    run.panel.values.durations[0] = 5;
    run.session.service().setRinging(true);
    QVERIFY(run.session.ringClock().isRunning());
    const bell::TickResult rang = run.session.service().tick();
    QCOMPARE(rang.outcome, bell::TickResult::Outcome::Rang);
    QCOMPARE(run.log->opened, QStringList{"/zil/bir.wav"});
    QCOMPARE(run.session.statusText(), "Bugün başka zil yok");

    // Closing turns ringing off and lets go of the file.
    run.session.close();
    QCOMPARE(run.session.statusText(), "Zil çalma duraklatıldı");
    QVERIFY(!run.session.ringClock().isRunning());
    QVERIFY(!run.session.isOpen());
    QVERIFY(!run.session.scheduleModel());
    QCOMPARE(run.session.service().tick().outcome, bell::TickResult::Outcome::Off);
}

void tst_BellSession::refusedFolderStaysClosed_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("named");
    QTest::addRow("folder cannot be written") << "read-only folder"
                                              << "Veritabanı açılamadı";
    QTest::addRow("folder is a file") << "file as folder"
                                      << "Veritabanı açılamadı";
    QTest::addRow("corrupt file") << "corrupt"
                                  << "Veritabanı açılamadı";
    QTest::addRow("table with other columns") << "other columns"
                                              << "PARAM";
}

// Nothing can ring, the reason is told, and a file that is there is left as it was.
void tst_BellSession::refusedFolderStaysClosed()
{
    QFETCH(QString, kind);
    QFETCH(QString, named);
    QTemporaryDir dir;
    QString folder = dir.path();
    const QString path = dir.filePath("belvane.db");
    if (kind == "read-only folder") {
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        if (!permissionsHold(folder)) {
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                              | QFileDevice::ExeOwner);
            QSKIP("this user writes into folders without write permission");
        }
    } else if (kind == "file as folder") {
        QVERIFY(testsupport::writeAll(path, "not a folder"));
        folder = path;
    } else if (kind == "corrupt") {
        QVERIFY(testsupport::writeAll(path, QByteArray(8192, '\x5a')));
    } else {
        QVERIFY(runStatements(path, Schema::table("SAATLER").statements()
                                        + QStringList{"CREATE TABLE PARAM (REF INTEGER)"}));
    }
    const QByteArray before = QFile::exists(path) ? fileHash(path) : QByteArray();
    {
        Run run;
        QVERIFY(!run.session.open(folder));
        QVERIFY2(run.session.errorString().contains(named), qPrintable(run.session.errorString()));
        QVERIFY(!run.session.isOpen() && !run.session.hasSettings());
        QVERIFY(!run.session.scheduleModel());
        QVERIFY(!run.session.database().isValid());
        run.session.service().setRinging(true);
        QVERIFY(!run.session.service().isRinging());
        QVERIFY(!run.session.ringClock().isRunning());
        QCOMPARE(run.session.service().tick().outcome, bell::TickResult::Outcome::Off);
        QCOMPARE(run.session.statusText(), "Zil çalma duraklatıldı");
        // The end of the run has nothing to save and nothing to complain of.
        QVERIFY(run.session.saveOnExit());
    }
    if (kind == "read-only folder") {
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                          | QFileDevice::ExeOwner);
        QVERIFY(!QFile::exists(path));
    } else {
        QCOMPARE(fileHash(path), before);
    }
}

// A damaged PARAM: the schedule is still there to see and edit, ringing stays off, and neither
// a tick nor the end of the run writes the panel over the settings.
void tst_BellSession::unreadableSettingsKeepTheScheduleAndWriteNothing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("belvane.db");
    QVERIFY(runStatements(path, oldTables()));
    {
        Run run;
        QVERIFY(run.session.open(dir.path()));
    }
    const int page = queryValue(path, "PRAGMA page_size").toInt();
    const int root =
        queryValue(path, "SELECT rootpage FROM sqlite_master WHERE name = 'PARAM'").toInt();
    QVERIFY(page > 0 && root > 1);
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.seek(qint64(root - 1) * page));
        file.write(QByteArray(page, '\xff'));
    }
    const QByteArray before = fileHash(path);
    {
        Run run;
        QVERIFY(!run.session.open(dir.path()));
        QVERIFY2(run.session.errorString().contains("Ayarlar okunamadı"),
                 qPrintable(run.session.errorString()));
        QVERIFY(run.session.isOpen());
        QVERIFY(!run.session.hasSettings());
        QVERIFY(run.session.scheduleModel());
        QVERIFY(run.session.scheduleModel()->showWeekday(2));
        QCOMPARE(run.session.scheduleModel()->rowCount(), 1);
        run.session.service().setRinging(true);
        QVERIFY(!run.session.service().isRinging());
        run.panel.values.files[0] = QStringLiteral("/zil/baska.wav");
        run.panel.changed = true;
        QCOMPARE(run.session.service().tick().outcome, bell::TickResult::Outcome::Off);
        QVERIFY(run.session.saveOnExit());
        run.session.close();
        QVERIFY(run.log->opened.isEmpty());
    }
    QCOMPARE(fileHash(path), before);
}

// A belvane.db of an older Belvane (SAATLER and PARAM alone) in a folder that cannot be
// written: the new tables are missing and said so, and the bells ring from it.
void tst_BellSession::olderDatabaseInReadOnlyFolderStillRings()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("belvane.db");
    QVERIFY(runStatements(path, oldTables()));
    const QByteArray before = fileHash(path);
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner));
    QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const auto restore = qScopeGuard([&] {
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                              | QFileDevice::ExeOwner);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    });
    if (!permissionsHold(dir.path()))
        QSKIP("this user writes into folders without write permission");
    {
        Run run;
        QVERIFY2(run.session.open(dir.path()), qPrintable(run.session.errorString()));
        QCOMPARE(run.session.missingTables(),
                 (QStringList{"ZIL_GECMISI", "TATILLER", "AYARLAR", "GUN_PLANLARI", "PLAN_SAATLERI",
                              "OZEL_GUNLER", "OLAYLAR", "OLAY_ZAMANLARI", "YARIM_GUNLER"}));
        QVERIFY(!run.session.missingReason().isEmpty());
        QVERIFY(run.session.openWarning().endsWith(run.session.missingReason()));
        QVERIFY(!run.session.createdSchedule());
        QCOMPARE(run.session.settings().files[0], QStringLiteral("/zil/bir.wav"));
        run.panel.values = run.session.settings();
        run.session.service().setRinging(true);
        const bell::TickResult rang = run.session.service().tick();
        QCOMPARE(rang.outcome, bell::TickResult::Outcome::Rang);
        QVERIFY(rang.attempt->played);
        QCOMPARE(run.log->opened, QStringList{"/zil/bir.wav"});
        // Told that nothing can be stored, and the end of the run says so too.
        QVERIFY(!rang.error.isEmpty());
        QVERIFY(!run.session.saveOnExit());
        QVERIFY(!run.session.errorString().isEmpty());
    }
    QCOMPARE(fileHash(path), before);
}

void tst_BellSession::exitSave_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("saved");
    QTest::addRow("PARAM takes the panel") << QString() << true;
    QTest::addRow("PARAM refuses the write") << "CREATE TRIGGER held BEFORE UPDATE ON PARAM BEGIN "
                                                "SELECT RAISE(ABORT, 'PARAM kilitli'); END"
                                             << false;
}

// The end of a run saves the panel over PARAM and says when it cannot; the close after it
// tries no more and says nothing.
void tst_BellSession::exitSave()
{
    QFETCH(QString, fault);
    QFETCH(bool, saved);
    QTemporaryDir dir;
    const QString path = dir.filePath("belvane.db");
    QVERIFY(runStatements(path, fault.isEmpty() ? oldTables() : oldTables() + QStringList{fault}));
    Run run;
    QVERIFY2(run.session.open(dir.path()), qPrintable(run.session.errorString()));
    run.panel.values = run.session.settings();
    run.panel.values.durations[0] = 7;
    run.panel.changed = true;
    QCOMPARE(run.session.saveOnExit(), saved);
    if (saved) {
        QVERIFY(run.session.errorString().isEmpty());
        QVERIFY(!run.panel.changed);
    } else {
        QVERIFY2(run.session.errorString().contains("Ayarlar kaydedilemedi"),
                 qPrintable(run.session.errorString()));
    }
    run.session.close();
    QVERIFY(!run.session.isOpen());
    QCOMPARE(queryValue(path, "SELECT CALMASURESI1 FROM PARAM").toInt(), saved ? 7 : 5);
}

// AYARLAR reaches the player at open(), and a change goes to the player at once and into
// AYARLAR.
void tst_BellSession::audioSettingsReachThePlayer()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("belvane.db");
    {
        Run run;
        QVERIFY(run.session.open(dir.path()));
    }
    QVERIFY(runStatements(path, {QString("INSERT INTO AYARLAR VALUES ('%1', '40'), ('%2', "
                                         "'alsa_output.usb')")
                                     .arg(bell::AudioSettingsStore::VolumeKey,
                                          bell::AudioSettingsStore::OutputKey)}));
    Run run;
    QVERIFY(run.session.open(dir.path()));
    QVERIFY(run.session.audioError().isEmpty());
    QVERIFY(run.session.openWarning().isEmpty());
    QCOMPARE(run.log->volume, 40);
    QCOMPARE(run.log->outputId, QByteArray("alsa_output.usb"));
    QCOMPARE(run.session.audioSettings(), (bell::AudioSettings{40, "alsa_output.usb"}));

    QVERIFY(run.session.setAudioSettings({65, QByteArray()}));
    QCOMPARE(run.log->volume, 65);
    QVERIFY(run.log->outputId.isEmpty());
    run.session.close();
    QCOMPARE(queryValue(path, QString("SELECT DEGER FROM AYARLAR WHERE ANAHTAR = '%1'")
                                  .arg(bell::AudioSettingsStore::VolumeKey))
                 .toString(),
             QStringLiteral("65"));
}

QTEST_GUILESS_MAIN(tst_BellSession)
#include "tst_BellSession.moc"
