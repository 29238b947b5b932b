#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QWidget;

namespace bell {

class BellSession;
class Clock;
class MessageBoxes;
class SchoolScheduleFollower;
class SchoolSchedulePublisher;

// The district's calendar from the window's tools menu: the address and key followed, and the
// follower that hands each verified calendar to the ring service in memory.
class DistrictCalendarCommands : public QObject
{
    Q_OBJECT

public:
    DistrictCalendarCommands(BellSession &session, const Clock &clock, MessageBoxes &boxes,
                             QWidget *window);
    ~DistrictCalendarCommands() override;

    void editFollowing();
    // "Takvim Yayınla…": the holidays and half days signed with the district's key, for the
    // schools that follow this district office's Belvane.
    void publish();
    void startFollowing();
    void stopFollowing();
    bool isFollowing() const;
    // The follower's line for the status bar; empty when all is well.
    QString statusText() const;

signals:
    // The calendar in force or the follower's state changed: the status line may have changed.
    void calendarChanged();

private:
    // Makes the district's first key once the user agrees; false when refused or it failed.
    bool makeKey(SchoolSchedulePublisher &publisher);

    BellSession &m_session;
    const Clock &m_clock;
    MessageBoxes &m_boxes;
    QWidget *m_window;
    std::unique_ptr<SchoolScheduleFollower> m_follower;
};

} // namespace bell
