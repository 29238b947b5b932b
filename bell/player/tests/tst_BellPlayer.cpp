// The order in which the bell player drives its media device, on a device that logs its calls.

#include "player/BellPlayer.h"

#include <QStringList>
#include <QTest>

using namespace bell;

namespace {

// Checks the calls BellPlayer makes on its media device and their order, without sound. A test
// owns the log, passes its address to the device and hands the device to the player, so the log
// must be declared before the player: the device still writes into it while the player is being
// destroyed. Whether a file opens and whether the device is playing are fixed when it is made, so
// a data row chooses one path through the player. Logs are compared whole, so an extra, lost or
// swapped call fails.
class LoggingDevice : public MediaDevice
{
public:
    explicit LoggingDevice(QStringList *log, bool opens, bool playing)
        : m_log(log)
        , m_opens(opens)
        , m_playing(playing)
    {
    }
    ~LoggingDevice() override { m_log->append(QStringLiteral("destroy")); }

    void close() override { m_log->append(QStringLiteral("close")); }
    bool open(const QString &fileName) override
    {
        m_log->append(QStringLiteral("open ") + fileName);
        return m_opens;
    }
    // Tied to the answer of open(), so playBell() can check that the player hands on the device's
    // own text after a refusal and an empty one after success.
    QString errorString() const override { return m_opens ? QString() : QStringLiteral("hata"); }
    void play(qint64 fromMs, qint64 toMs) override
    {
        m_log->append(QStringLiteral("play %1-%2").arg(fromMs).arg(toMs));
    }
    // The question is logged too, as "mode", so that stopMusic() can show the player asks before
    // it stops.
    bool isPlaying() const override
    {
        m_log->append(QStringLiteral("mode"));
        return m_playing;
    }
    void stop() override { m_log->append(QStringLiteral("stop")); }

private:
    QStringList *m_log;
    bool m_opens;
    bool m_playing;
};

} // namespace

class tst_BellPlayer : public QObject
{
    Q_OBJECT

private slots:
    void playBell_data();
    void playBell();
    void stopMusic_data();
    void stopMusic();
};

void tst_BellPlayer::playBell_data()
{
    QTest::addColumn<bool>("opens");
    QTest::addColumn<qint64>("durationMs");
    QTest::addColumn<QStringList>("expected");

    QTest::addRow("plays from the start")
        << true << qint64(2000) << QStringList{"close", "open zil.wav", "play 0-2000"};
    QTest::addRow("zero duration")
        << true << qint64(0) << QStringList{"close", "open zil.wav", "play 0-0"};
    // An end before the start is not passed on: -1000 must reach the device as 0.
    QTest::addRow("negative duration")
        << true << qint64(-1000) << QStringList{"close", "open zil.wav", "play 0-0"};
    QTest::addRow("longest duration")
        << true << qint64(500000) << QStringList{"close", "open zil.wav", "play 0-500000"};
    // The close still comes first, so a sound already playing ends even when the new file is
    // refused.
    QTest::addRow("refused file plays nothing")
        << false << qint64(2000) << QStringList{"close", "open zil.wav"};
}

void tst_BellPlayer::playBell()
{
    QFETCH(bool, opens);
    QFETCH(qint64, durationMs);
    QFETCH(QStringList, expected);

    QStringList log;
    {
        // The inner block destroys the player while the log is still alive; clearing the log
        // before that leaves just the destructor's calls for the last comparison.
        BellPlayer player(std::make_unique<LoggingDevice>(&log, opens, false));
        QCOMPARE(player.playBell(QStringLiteral("zil.wav"), durationMs), opens);
        QCOMPARE(player.errorString(), opens ? QString() : QStringLiteral("hata"));
        QCOMPARE(log, expected);
        log.clear();
    }
    // A bell still sounding stops with the player.
    QCOMPARE(log, (QStringList{"close", "destroy"}));
}

void tst_BellPlayer::stopMusic_data()
{
    QTest::addColumn<bool>("playing");
    QTest::addColumn<QStringList>("expected");

    QTest::addRow("playing") << true << QStringList{"mode", "stop"};
    QTest::addRow("not playing") << false << QStringList{"mode"};
}

void tst_BellPlayer::stopMusic()
{
    QFETCH(bool, playing);
    QFETCH(QStringList, expected);

    QStringList log;
    BellPlayer player(std::make_unique<LoggingDevice>(&log, true, playing));
    player.stopMusic();
    // Compared while the player still exists, so the calls of its destructor are not in the list.
    QCOMPARE(log, expected);
}

QTEST_GUILESS_MAIN(tst_BellPlayer)
#include "tst_BellPlayer.moc"
