/*
 * A 5 ms timer polls for the active modal dialog; timers also fire inside a dialog's own exec()
 * loop, so poll() can answer a box while the code that showed it is still blocked. Each new box is
 * recorded, then handled by the action at its index in m_seen, or by the fallback once the actions
 * run out. m_current marks the box already handled, and eventFilter() clears it when that box
 * hides.
 */
#include "support/widgets/ModalBoxDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace testsupport {

namespace {

// Long enough for any box a test waits on, short enough that a stuck test ends well before
// its own timeout.
constexpr int LeftOpenMs = 15000;

} // namespace

ModalBoxDriver::ModalBoxDriver(QList<Action> actions, std::function<QString()> snapshot)
    : m_actions(std::move(actions))
    , m_snapshot(std::move(snapshot))
    , m_fallback(press(Qt::Key_Return))
{
    connect(&m_timer, &QTimer::timeout, this, &ModalBoxDriver::poll);
    m_timer.start(5);
}

ModalBoxDriver::ModalBoxDriver(Boxes boxes)
    : ModalBoxDriver()
{
    // The delegated constructor has already started the timer, but no poll can run before control
    // returns to an event loop, so changing the fallback here is in time.
    if (boxes == Boxes::MessageBoxesByDefaultButton) {
        m_onlyMessageBoxes = true;
        m_fallback = clickDefaultButton();
    }
}

QStringList ModalBoxDriver::texts() const
{
    QStringList list;
    for (const Seen &s : m_seen)
        list << (s.messageBox ? s.text : QStringLiteral("<%1>").arg(s.title));
    return list;
}

void ModalBoxDriver::key(QDialog *box, Qt::Key k)
{
    QWidget *target = QApplication::focusWidget();
    // With no focused widget, or with the focus in another window, the key goes to the box itself.
    if (!target || target->window() != box)
        target = box;
    QTest::keyClick(target, k);
}

ModalBoxDriver::Action ModalBoxDriver::press(Qt::Key k)
{
    return [k](QDialog *box) { key(box, k); };
}

ModalBoxDriver::Action ModalBoxDriver::click(const QString &buttonText)
{
    return [buttonText](QDialog *box) {
        for (QAbstractButton *b : box->findChildren<QAbstractButton *>()) {
            // The match is exact, so a mnemonic's & has to be part of buttonText.
            if (b->text() == buttonText) {
                b->click();
                return;
            }
        }
        QFAIL(qPrintable(QStringLiteral("no button %1").arg(buttonText)));
    };
}

ModalBoxDriver::Action ModalBoxDriver::clickDefaultButton()
{
    return [](QDialog *box) {
        auto *message = qobject_cast<QMessageBox *>(box);
        if (QAbstractButton *button = message ? message->defaultButton() : nullptr)
            button->click();
        else
            box->accept();
    };
}

ModalBoxDriver::Action ModalBoxDriver::titleBarClose()
{
    return [](QDialog *box) { box->close(); };
}

void ModalBoxDriver::failWrongType(QDialog *box)
{
    QFAIL(qPrintable(
        QStringLiteral("unexpected box %1 (%2)")
            .arg(box->windowTitle(), QString::fromLatin1(box->metaObject()->className()))));
}

bool ModalBoxDriver::eventFilter(QObject *watched, QEvent *event)
{
    // A dialog shown again (the same object run twice) counts as a new box, even when no poll
    // saw it hidden in between.
    if (event->type() == QEvent::Hide && watched == m_current) {
        watched->removeEventFilter(this);
        m_current = nullptr;
    }
    return QObject::eventFilter(watched, event);
}

void ModalBoxDriver::poll()
{
    auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    if (!box || !box->isVisible() || box == m_current)
        return;
    auto *message = qobject_cast<QMessageBox *>(box);
    if (m_onlyMessageBoxes && !message)
        return;
    // Declined boxes are handled before anything is recorded, so they use up no action from the
    // list.
    if (message && m_declined.contains(message->text())) {
        if (QAbstractButton *no = message->button(QMessageBox::No))
            no->click();
        else
            message->reject();
        return;
    }
    // Set before the wait below, which runs the event loop: polls during it would otherwise record
    // and answer the same box again.
    m_current = box;
    box->installEventFilter(this);
    Seen seen;
    seen.title = box->windowTitle();
    if (message) {
        seen.messageBox = true;
        seen.text = message->text();
    }
    if (m_snapshot)
        seen.snapshot = m_snapshot();
    // Taken before the wait, so that a box recorded meanwhile cannot shift this box's action.
    // After clear() the count, and with it the actions, starts again at 0.
    const qsizetype index = m_seen.size();
    m_seen << seen;
    // Keys need an active box; a box that never activates still gets them sent to it.
    (void)QTest::qWaitForWindowActive(box, 2000);
    QPointer<QDialog> guard(box);
    if (index < m_actions.size())
        m_actions[index](box);
    else
        m_fallback(box);
    QTimer::singleShot(LeftOpenMs, this, [this, guard, index] {
        // Ends the box only while it is still current and visible and no later box has been
        // recorded; guard is null if the box was deleted meanwhile.
        if (guard && guard == m_current && m_seen.size() == index + 1 && guard->isVisible())
            guard->done(-1);
    });
}

} // namespace testsupport
