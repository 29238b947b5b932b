#pragma once

#include "core/schedule/ScheduleDiff.h"
#include "core/school/FollowedSource.h"
#include "core/school/SchoolSchedule.h"
#include "core/school/SchoolScheduleSettings.h"

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QSqlDatabase>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

namespace bell {

class Clock;
class SchoolSoundFetch;
class SchoolScheduleSource;

// Follows the school's schedule file (or, given its source, the district's calendar): fetches it
// and its minisign signature (<file>.minisig) from the address in AYARLAR, at start and every five
// minutes, and applies a file only when its signature verifies with the school's key, its format is
// valid and its revision is higher than the one applied last. Everything fetched is outside input
// until both checks pass. A refusal, a server that cannot be reached or a database that cannot be
// written leaves the schedule as it was; the reason is told once (problem(), a CIZELGE history
// row).
//
// Nothing here waits: transfers run on the network access manager and report by signals, so
// the tick never waits on the network, and bells ring from the last schedule taken.
class SchoolScheduleFollower : public QObject
{
    Q_OBJECT

public:
    static constexpr qsizetype MaxSignatureSize = 64 * 1024;
    static constexpr int PollIntervalMs = 5 * 60 * 1000;
    // The first fetch comes this soon after start, at a random moment; the periodic ones keep
    // a random phase over the whole interval (see the README on many PCs).
    static constexpr int StartSpreadMs = 10 * 1000;
    static constexpr int TransferTimeoutMs = 60 * 1000;
    // A clock further than this from the server's is told.
    static constexpr qint64 ClockSkewLimitSecs = 30;

    SchoolScheduleFollower(const QSqlDatabase &db, const Clock &clock, QObject *parent = nullptr);
    // Follows another source under the same rules.
    SchoolScheduleFollower(const QSqlDatabase &db, const Clock &clock,
                           std::unique_ptr<FollowedSource> source, QObject *parent = nullptr);
    ~SchoolScheduleFollower() override;

    // Reads the settings; when following, fetches soon and then every PollIntervalMs.
    void start();
    void stop();
    // Fetches now, unless a fetch is running. Settings are read again first.
    void fetchNow();
    // Whether the schedule must not change now: a transfer can end inside the nested loop of a
    // tick that is starting a bell (see CONTRIBUTING.md), and the file is then applied once
    // the tick is over.
    void setBusyCheck(std::function<bool()> busy) { m_busy = std::move(busy); }
    bool isFetching() const;

    // The settings as read at the last fetch or start.
    const SchoolScheduleSettings &settings() const { return m_settings; }
    bool isFollowing() const { return m_settings.isFollowing(); }
    // The school named by the last verified file; empty when it names none or none was read
    // since start.
    QString school() const { return m_school; }
    // Why the last fetch did not apply a file; empty after one that took or found it current.
    QString problem() const { return m_problem; }
    // When problem() was first met; invalid while there is none.
    QDateTime problemTime() const { return m_problem.isEmpty() ? QDateTime() : m_problemTime; }
    // This computer's clock minus the server's, when it is more than ClockSkewLimitSecs off.
    std::optional<qint64> clockSkew() const { return m_clockSkew; }
    // This computer's clock minus the server's at the last fetch that carried a Date header,
    // however small, and when it was measured; empty before any.
    std::optional<qint64> clockOffset() const { return m_clockOffset; }
    QDateTime clockOffsetTime() const { return m_clockOffsetTime; }
    // One line for the status bar and the tooltip: the problem and the clock, when any.
    QString statusText() const;
    // The last school schedule file taken since start and what it changed; empty for another
    // source.
    const SchoolSchedule &lastApplied() const;
    const ScheduleDiff &lastDiff() const;
    // The school's own sound per bell type, kept in the data folder, while following a file that
    // names them (index 0 is type 1); empty where the PC's own FILE1..3 rings.
    std::array<QString, BellTypeCount> schoolBellFiles() const;

signals:
    // A file was applied: the window reloads its grid, holidays and durations.
    void applied();
    // problem(), clockSkew() or the settings changed.
    void stateChanged();
    // A fetch ended, whatever came of it.
    void fetchFinished();

private:
    enum class Stage { Idle, File, Signature, Sounds };

    void scheduleNext(int delayMs);
    void startTransfer(const QUrl &url, qsizetype cap);
    void onReadyRead();
    void onFinished();
    void readLocal(const QString &path);
    void noteServerDate(const QNetworkReply &reply);
    void checkWhenIdle(const QByteArray &file, const QByteArray &signature);
    // False while the file's sounds are being fetched: the fetch goes on until they are.
    bool check(const QByteArray &file, const QByteArray &signature);
    bool takeSounds(const QByteArray &file, const QByteArray &signature, qint64 revision);
    void soundsFetched(const QString &error);
    void refuseSounds(const QString &error);
    void takeWhenIdle(const QByteArray &file, const QByteArray &signature, qint64 revision);
    // Puts the file read last in force, keeps it and writes its history row.
    void take(const QByteArray &file, const QByteArray &signature, qint64 revision);
    void refuse(const QString &reason);
    // The refusal of the file, or of its signature, over its size cap.
    QString tooLargeText(bool signature) const;
    QString transferFailureText(const QString &shown, int error, int status,
                                const QString &systemText) const;
    void finish();
    void record(const QString &message);
    // Settings just read: a new source is taken whole at its next fetch.
    void noteSettings(const SchoolScheduleSettings &settings);
    // The verified file taken last, kept beside belvane.db so that the school's name is known
    // after a restart before the first fetch.
    QString keptFilePath() const;
    void keepApplied(const QByteArray &file, const QByteArray &signature);
    void readKeptSchool();
    // The signature verified with the source's key; the reason otherwise.
    bool verify(const QByteArray &file, const QByteArray &signature, QString &why) const;

    QSqlDatabase m_db;
    const Clock &m_clock;
    std::unique_ptr<FollowedSource> m_source;
    FollowedSource::Nouns m_nouns;
    // The school's source; null when another is followed.
    SchoolScheduleSource *m_schoolSource = nullptr;
    std::function<bool()> m_busy;
    QNetworkAccessManager *m_network = nullptr;
    SchoolSoundFetch *m_soundFetch = nullptr;
    // A verified file waiting for its sounds (the source holds what it read).
    QByteArray m_pendingFile;
    QByteArray m_pendingSignature;
    qint64 m_pendingRevision = 0;
    QTimer m_pollTimer;
    SchoolScheduleSettings m_settings;

    Stage m_stage = Stage::Idle;
    QPointer<QNetworkReply> m_reply;
    QUrl m_fileUrl;
    qsizetype m_cap = 0;
    bool m_tooLarge = false;
    QByteArray m_received;
    QByteArray m_file;
    // The validators of the last file whose signature verified, for conditional requests.
    QString m_validatorsAddress;
    QByteArray m_etag;
    QByteArray m_lastModified;
    QByteArray m_pendingEtag;
    QByteArray m_pendingLastModified;

    // The settings were read once: a later change of the source is the user's.
    bool m_settingsRead = false;
    // Following was turned on, or the address or key changed: the next file verified is
    // applied even at the revision applied last (the week may have been edited meanwhile).
    bool m_takeWhole = false;
    QString m_school;
    QString m_problem;
    QDateTime m_problemTime;
    std::optional<qint64> m_clockSkew;
    std::optional<qint64> m_clockOffset;
    QDateTime m_clockOffsetTime;
};

} // namespace bell
