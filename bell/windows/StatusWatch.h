#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QWidget;

namespace bell {

class BellSession;
class Clock;
class SchoolPcPoller;
class SchoolPcsWindow;
class SchoolScheduleFollower;
class SettingsSource;
class StatusGatherer;
class StatusServer;

// The window's part of a school at a glance: this PC's status endpoint (when DURUM_PORTU is
// set), fed a new snapshot with every status update, and the administrator's poller of the
// PCs in OKUL_PCLERI with its window.
class StatusWatch : public QObject
{
    Q_OBJECT

public:
    StatusWatch(BellSession &session, const Clock &clock, SettingsSource &panel, QWidget *window);
    ~StatusWatch() override;

    // Reads the settings from the open session and starts what they ask for. False, with the
    // reason in errorString(), when the endpoint could not be opened; the poller runs anyway.
    bool start();
    void stop();
    // A new snapshot for the endpoint; the follower is null when this PC follows no school.
    void refresh(const SchoolScheduleFollower *follower);
    // The poller's one line for the tray tooltip; empty without a list.
    QString summary() const;
    void showWindow();
    // A revision was published from this PC: the window counts the PCs that take it.
    void published(qint64 revision);

    QString errorString() const;

signals:
    // The poller's summary may have changed.
    void summaryChanged();

private:
    void saveList(const QStringList &addresses);

    BellSession &m_session;
    QWidget *m_window;
    std::unique_ptr<StatusGatherer> m_gatherer;
    std::unique_ptr<StatusServer> m_server;
    SchoolPcPoller *m_poller = nullptr;
    QPointer<SchoolPcsWindow> m_pcsWindow;
    QString m_error;
};

} // namespace bell
