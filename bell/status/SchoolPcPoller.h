#pragma once

#include "status/StatusSnapshot.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

namespace bell {

class Clock;

// One bell PC on the administrator's list, as its last poll left it.
struct SchoolPc
{
    QString address;                      // host:port as listed
    std::optional<StatusSnapshot> status; // the last answer read; empty: never seen
    QDateTime lastSeen;                   // invalid: never
    bool reachable = false;               // the last poll was answered
    QString pollProblem;                  // why the last poll was not, in Turkish
    QStringList troubles;                 // what needs the administrator, in Turkish
    bool current = false;                 // answered, at the reference revision or above
};

// The administrator's view of the school's bell PCs without widgets: each host:port on the list
// asked for /durum every PollIntervalMs, all at once and by signals, each answer bounded in size
// and time, so nothing waits on a PC that is slow or gone. After a publish it keeps, minute by
// minute, how many PCs have taken the new revision.
class SchoolPcPoller : public QObject
{
    Q_OBJECT

public:
    static constexpr int PollIntervalMs = 30 * 1000;
    static constexpr int TimeoutMs = 5 * 1000;
    // A clock further than this from the school server's is trouble, as the follower tells it.
    static constexpr qint64 ClockLimitSecs = 30;
    static constexpr int MaxProgressMinutes = 180;

    struct Progress
    {
        QDateTime minute;
        int taken = 0;
        int total = 0;
    };

    explicit SchoolPcPoller(const Clock &clock, QObject *parent = nullptr);
    ~SchoolPcPoller() override;

    // The list, one host:port each; polled at once and then every PollIntervalMs.
    void setAddresses(const QStringList &addresses);
    QStringList addresses() const;
    // Asks every PC now; one still being asked is left to its running poll.
    void pollNow();

    // Trouble first, then by name.
    QList<SchoolPc> pcs() const;
    // The revision every PC should have: the one published from here, or the highest any PC
    // has taken.
    qint64 referenceRevision() const;
    // One line for the tray tooltip: "38/40 PC güncel, 2 PC'de sorun"; empty without a list.
    QString summary() const;

    // A revision was just published from this PC: from now on it is the reference, and the
    // minutes until every PC has it are kept.
    void setPublished(qint64 revision);
    qint64 publishedRevision() const { return m_published; }
    QList<Progress> progress() const { return m_progress; }

signals:
    // A poll round ended, or the list changed.
    void updated();

private:
    void poll(const QString &address);
    void finished(const QString &address, QNetworkReply *reply);
    void roundEnded();
    QStringList troublesOf(const SchoolPc &pc, qint64 reference) const;
    bool isCurrent(const SchoolPc &pc, qint64 reference) const;

    const Clock &m_clock;
    QNetworkAccessManager *m_network = nullptr;
    QTimer m_timer;
    QStringList m_addresses;
    QHash<QString, SchoolPc> m_pcs;
    QHash<QString, QPointer<QNetworkReply>> m_running;
    qint64 m_published = 0;
    QList<Progress> m_progress;
};

} // namespace bell
