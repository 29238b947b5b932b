#pragma once

#include <QDialog>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>

namespace testsupport {

// Watches for the modal boxes a test's code shows, from inside their own event loops: records
// each one as it appears (with what the test's snapshot says about the rest of the program at
// that moment) and answers it as a user would, by the next action in its list; boxes beyond the
// list get Enter. A box that an action leaves open is ended after a deadline, so a failing test
// cannot hang.
class ModalBoxDriver : public QObject
{
public:
    struct Seen
    {
        QString title;
        QString text; // the message of a message box; empty for other dialogs
        bool messageBox = false;
        QString snapshot;
    };
    using Action = std::function<void(QDialog *)>;

    enum class Boxes {
        All,
        // Only message boxes, each answered by its default button; every other dialog (a file
        // dialog, a settings window) is left to the test.
        MessageBoxesByDefaultButton,
    };

    explicit ModalBoxDriver(QList<Action> actions = {}, std::function<QString()> snapshot = {});
    explicit ModalBoxDriver(Boxes boxes);

    // A message box with this text is answered "No" (or rejected), and not recorded.
    void decline(const QString &text) { m_declined << text; }
    void clear() { m_seen.clear(); }

    QList<Seen> seen() const { return m_seen; }
    // The message of each message box; "<title>" for other dialogs.
    QStringList texts() const;

    // Keys go where the user's keys would: to the focused control of the box.
    static void key(QDialog *box, Qt::Key k);
    static Action press(Qt::Key k);
    static Action click(const QString &buttonText);
    static Action clickDefaultButton();
    static Action titleBarClose();
    // An action for a box of type T; a box of another type fails the test.
    template<typename T>
    static Action as(std::function<void(T *)> action)
    {
        return [action](QDialog *box) {
            if (T *typed = qobject_cast<T *>(box))
                action(typed);
            else
                failWrongType(box);
        };
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void poll();
    static void failWrongType(QDialog *box);

    QList<Action> m_actions;
    std::function<QString()> m_snapshot;
    Action m_fallback;
    bool m_onlyMessageBoxes = false;
    QStringList m_declined;
    QList<Seen> m_seen;
    QPointer<QDialog> m_current;
    QTimer m_timer;
};

} // namespace testsupport
