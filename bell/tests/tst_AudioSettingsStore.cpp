/*
 * Checks that the sound volume and the output's id survive being kept as key and value rows in the
 * AYARLAR table. Each test opens a database of its own and goes through load() and save(), with
 * direct queries where the stored rows themselves matter. An empty table must give the defaults,
 * saved settings must come back equal, and volumes written by something else must end up between 0
 * and 100.
 */
#include "core/store/AudioSettingsStore.h"
#include "support/bell/TestDatabase.h"

#include <QSqlQuery>
#include <QTest>

using bell::AudioSettings;
using bell::AudioSettingsStore;
using testsupport::FullTestDatabase;

class tst_AudioSettingsStore : public QObject
{
    Q_OBJECT

private slots:
    void emptyTableReadsAsDefaults();
    void roundTrip_data();
    void roundTrip();
    void storedValuesOfOtherToolsAreTolerated_data();
    void storedValuesOfOtherToolsAreTolerated();
};

void tst_AudioSettingsStore::emptyTableReadsAsDefaults()
{
    FullTestDatabase t;
    QVERIFY(t.open());
    AudioSettingsStore store(t.db.database());
    AudioSettings settings;
    // A value other than the default, so a load() that left the settings untouched would be
    // noticed.
    settings.volume = 3;
    QVERIFY(store.load(settings));
    QCOMPARE(settings, AudioSettings{});
    // Fixes the default itself; the comparison above would still pass if the default were changed.
    QCOMPARE(settings.volume, 100);
    QVERIFY(settings.outputId.isEmpty());
}

void tst_AudioSettingsStore::roundTrip_data()
{
    QTest::addColumn<int>("volume");
    QTest::addColumn<QByteArray>("outputId");
    QTest::addRow("silent, default output") << 0 << QByteArray();
    QTest::addRow("a PulseAudio sink")
        << 35 << QByteArray("alsa_output.pci-0000_00_1f.3.analog-stereo");
    // The length is given because the bytes include a zero, which would otherwise end the array
    // after three. The eighth byte is the literal's own closing zero.
    QTest::addRow("bytes that are no text") << 100 << QByteArray("a%b\0\xff c", 8);
}

void tst_AudioSettingsStore::roundTrip()
{
    QFETCH(int, volume);
    QFETCH(QByteArray, outputId);
    FullTestDatabase t;
    QVERIFY(t.open());
    AudioSettingsStore store(t.db.database());
    // An earlier save gives the next one rows to overwrite; if it added rows instead, the count
    // below would be 4, not 2.
    QVERIFY(store.save({50, "earlier"}));
    const AudioSettings saved{volume, outputId};
    QVERIFY2(store.save(saved), qPrintable(store.errorString()));
    // One row per setting, rewritten in place.
    QCOMPARE(t.scalar("SELECT count(*) FROM AYARLAR").toInt(), 2);
    // The volume is stored as plain decimal text under its own key.
    QCOMPARE(t.scalar("SELECT DEGER FROM AYARLAR WHERE ANAHTAR = 'SES_DUZEYI'").toString(),
             QString::number(volume));
    AudioSettings loaded;
    QVERIFY(store.load(loaded));
    QCOMPARE(loaded, saved);
}

// Text that gives no usable number falls back to the default of 100. Numbers outside the range are
// brought to its nearer end, so 250 becomes 100 and -20 becomes 0.
void tst_AudioSettingsStore::storedValuesOfOtherToolsAreTolerated_data()
{
    QTest::addColumn<QString>("volumeText");
    QTest::addColumn<int>("volume");
    QTest::addRow("text") << QStringLiteral("yüksek") << 100;
    QTest::addRow("empty") << QString() << 100;
    QTest::addRow("above 100") << QStringLiteral("250") << 100;
    QTest::addRow("below 0") << QStringLiteral("-20") << 0;
    // Blanks around the number are ignored and the fraction is cut off: 42.7 gives 42, not 43.
    QTest::addRow("with a fraction and blanks") << QStringLiteral(" 42.7 ") << 42;
    QTest::addRow("not a number") << QStringLiteral("nan") << 100;
    // Too large for a double, whose limit is about 1.8e308, yet it must still give a volume in
    // range.
    QTest::addRow("huge") << QStringLiteral("1e400") << 100;
}

void tst_AudioSettingsStore::storedValuesOfOtherToolsAreTolerated()
{
    QFETCH(QString, volumeText);
    QFETCH(int, volume);
    FullTestDatabase t;
    QVERIFY(t.open());
    QSqlQuery insert(t.db.database());
    QVERIFY(insert.prepare("INSERT INTO AYARLAR (ANAHTAR, DEGER) VALUES ('SES_DUZEYI', ?)"));
    // The row named "empty" has a null string, which is stored as SQL NULL rather than as a text.
    insert.addBindValue(volumeText.isNull() ? QVariant() : QVariant(volumeText));
    QVERIFY(insert.exec());
    // A key that the store does not know must neither disturb loading nor be lost on saving.
    QVERIFY(t.exec("INSERT INTO AYARLAR (ANAHTAR, DEGER) VALUES ('BASKA_BIR_AYAR', 'x')"));
    AudioSettingsStore store(t.db.database());
    AudioSettings loaded;
    QVERIFY(store.load(loaded));
    QCOMPARE(loaded.volume, volume);
    // No row for the output was written, so its id stays at the empty default.
    QVERIFY(loaded.outputId.isEmpty());
    // Saving leaves the other tool's row alone.
    QVERIFY(store.save(loaded));
    QCOMPARE(t.scalar("SELECT DEGER FROM AYARLAR WHERE ANAHTAR = 'BASKA_BIR_AYAR'").toString(),
             QStringLiteral("x"));
}

QTEST_GUILESS_MAIN(tst_AudioSettingsStore)
#include "tst_AudioSettingsStore.moc"
