#pragma once

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

// Drives a modal box from inside its own event loop: once a modal widget of type T is active,
// runs the action on it. If none comes, or the action leaves it open, the box is ended after a
// deadline so a failing test cannot hang.
template<typename T>
class ModalDriver
{
public:
    explicit ModalDriver(std::function<void(T *)> action, int timeoutMs = 15000)
        : m_found(std::make_shared<bool>(false))
    {
        // The state is shared, so a driver that went out of scope unused leaves nothing dangling.
        std::shared_ptr<bool> found = m_found;
        QTimer::singleShot(0, [found, action, timeoutMs] {
            T *box = nullptr;
            *found = QTest::qWaitFor(
                [&] {
                    box = qobject_cast<T *>(QApplication::activeModalWidget());
                    return box && box->isVisible();
                },
                timeoutMs);
            if (!*found)
                return;
            if (!QTest::qWaitForWindowActive(box))
                qWarning("the modal box did not become active");
            QPointer<T> guard(box);
            action(box);
            QTimer::singleShot(timeoutMs, [guard] {
                if (guard && guard->isVisible())
                    guard->done(-1);
            });
        });
    }

    bool found() const { return *m_found; }

private:
    std::shared_ptr<bool> m_found;
};
