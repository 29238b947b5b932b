#pragma once

#include "core/ScheduleDiff.h"
#include "core/SchoolSchedule.h"
#include "core/SchoolScheduleSettings.h"

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QSqlDatabase>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

namespace bell {

class Clock;

// Follows the school's schedule file: fetches it and its minisign signature (<file>.minisig)
// from the address in AYARLAR, at start and every five minutes, and applies a file only when
// its signature verifies with the school's key, its format is valid and its revision is higher
// than the one applied last. Everything fetched is outside input until both checks pass. A
// refusal, a server that cannot be reached or a database that cannot be written leaves the
// schedule as it was; the reason is told once (problem(), a CIZELGE history row).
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
    // The last file taken since start and what it changed.
    const SchoolSchedule &lastApplied() const { return m_lastApplied; }
    const ScheduleDiff &lastDiff() const { return m_lastDiff; }

signals:
    // A file was applied: the window reloads its grid, holidays and durations.
    void applied();
    // problem(), clockSkew() or the settings changed.
    void stateChanged();
    // A fetch ended, whatever came of it.
    void fetchFinished();

private:
    enum class Stage { Idle, File, Signature };

    void scheduleNext(int delayMs);
    void startTransfer(const QUrl &url, qsizetype cap);
    void onReadyRead();
    void onFinished();
    void readLocal(const QString &path);
    void noteServerDate(const QNetworkReply &reply);
    void checkWhenIdle(const QByteArray &file, const QByteArray &signature);
    void check(const QByteArray &file, const QByteArray &signature);
    void refuse(const QString &reason);
    // The refusal of the file, or of its signature, over its size cap.
    static QString tooLargeText(bool signature);
    void finish();
    void record(const QString &message);
    // Settings just read: a new source is taken whole at its next fetch.
    void noteSettings(const SchoolScheduleSettings &settings);
    // The verified file taken last, kept beside belvane.db so that the school's name is known
    // after a restart before the first fetch.
    QString keptFilePath() const;
    void keepApplied(const QByteArray &file);
    void readKeptSchool();

    QSqlDatabase m_db;
    const Clock &m_clock;
    std::function<bool()> m_busy;
    QNetworkAccessManager *m_network = nullptr;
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
    SchoolSchedule m_lastApplied;
    ScheduleDiff m_lastDiff;
};

} // namespace bell
