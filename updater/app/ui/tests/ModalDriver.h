#pragma once

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>

// Drives a modal box from inside its own event loop: once a modal widget of type T is active,
// runs the action on it. If none comes, or the action leaves it open, the box is ended after a
// deadline so a failing test cannot hang.
template<typename T>
class ModalDriver
{
public:
    explicit ModalDriver(std::function<void(T *)> action, int timeoutMs = 15000)
    {
        QTimer::singleShot(0, [this, action, timeoutMs] {
            T *box = nullptr;
            m_found = QTest::qWaitFor(
                [&] {
                    box = qobject_cast<T *>(QApplication::activeModalWidget());
                    return box && box->isVisible();
                },
                timeoutMs);
            if (!m_found)
                return;
            m_seen = box;
            if (!QTest::qWaitForWindowActive(box))
                qWarning("the modal box did not become active");
            action(box);
            QPointer<T> guard(box);
            QTimer::singleShot(timeoutMs, [guard] {
                if (guard && guard->isVisible())
                    guard->done(-1);
            });
        });
    }

    bool found() const { return m_found; }

private:
    bool m_found = false;
    QPointer<T> m_seen;
};
