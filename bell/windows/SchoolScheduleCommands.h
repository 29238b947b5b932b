#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace bell {

class BellSession;
class Clock;
class MessageBoxes;
class SchoolScheduleFollower;
class SchoolSchedulePublisher;
struct SchoolSchedule;
struct ScheduleDiff;

// The school schedule file from the window's tools menu: written out, taken in after a
// preview, published with the school's key, and followed from the school's address. Each
// command asks with its own dialogs and tells the outcome in the window's message boxes; the
// window hears what changed by the signals.
class SchoolScheduleCommands : public QObject
{
    Q_OBJECT

public:
    // Stores what the window shows and the database does not yet hold (a pending grid row, the
    // panel's settings); false when that failed and the user was told.
    using WindowStore = std::function<bool()>;

    SchoolScheduleCommands(BellSession &session, const Clock &clock, MessageBoxes &boxes,
                           WindowStore storeWindow, QWidget *window);
    ~SchoolScheduleCommands() override;

    void exportSchedule();
    void importSchedule();
    void publish();
    void editFollowing();

    // Follows the school's address when one is set; null until then.
    void startFollowing();
    void stopFollowing();
    bool isFollowing() const;
    // Who sets the schedule (the school's name, or its address), and the address itself.
    QString followedSchool() const;
    QString followedAddress() const;
    // The follower, for the status endpoint; null while not following.
    const SchoolScheduleFollower *follower() const { return m_follower.get(); }
    // The follower's line for the status bar; empty when all is well.
    QString statusText() const;

    // The last error a command met; the message box shows the same text.
    QString errorString() const;

signals:
    // A file replaced the schedule: the durations it names (non-zero in the file) are now
    // applied.durationsAfter, and the grid, the holidays and the day plans changed.
    void scheduleReplaced(const bell::SchoolSchedule &file, const bell::ScheduleDiff &applied);
    // A revision was published from this PC.
    void published(qint64 revision);
    // Following began or ended, or who sets the schedule changed.
    void followingChanged();

private:
    void fail(const QString &message);
    // Makes the school's first key once the user agrees; false when refused or it failed.
    bool makeSchoolKey(SchoolSchedulePublisher &publisher);

    BellSession &m_session;
    const Clock &m_clock;
    MessageBoxes &m_boxes;
    WindowStore m_storeWindow;
    QWidget *m_window;
    std::unique_ptr<SchoolScheduleFollower> m_follower;
    QString m_error;
};

} // namespace bell
