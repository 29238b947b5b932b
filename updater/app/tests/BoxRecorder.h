#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>

// Watches for the modal boxes a check shows, from inside their own event loops: records each
// one as it appears (with what the caller's snapshot says about the rest of the program at that
// moment) and answers it as a user would, by the next action in its list. Boxes beyond the list
// get Enter.
class BoxRecorder : public QObject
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

    explicit BoxRecorder(QList<Action> actions = {}, std::function<QString()> snapshot = {})
        : m_actions(std::move(actions))
        , m_snapshot(std::move(snapshot))
    {
        connect(&m_timer, &QTimer::timeout, this, &BoxRecorder::poll);
        m_timer.start(20);
    }

    QList<Seen> seen() const { return m_seen; }
    QStringList texts() const
    {
        QStringList list;
        for (const Seen &s : m_seen)
            list << (s.messageBox ? s.text : QStringLiteral("<%1>").arg(s.title));
        return list;
    }

    // Keys go where the user's keys would: to the focused control of the box.
    static void key(QDialog *box, Qt::Key k)
    {
        QWidget *target = QApplication::focusWidget();
        if (!target || target->window() != box)
            target = box;
        QTest::keyClick(target, k);
    }
    static Action press(Qt::Key k)
    {
        return [k](QDialog *box) { key(box, k); };
    }
    static Action click(const QString &buttonText)
    {
        return [buttonText](QDialog *box) {
            for (QAbstractButton *b : box->findChildren<QAbstractButton *>()) {
                if (b->text() == buttonText) {
                    b->click();
                    return;
                }
            }
            QFAIL(qPrintable(QStringLiteral("no button %1").arg(buttonText)));
        };
    }
    static Action titleBarClose()
    {
        return [](QDialog *box) { box->close(); };
    }

private:
    void poll()
    {
        if (m_current && !m_current->isVisible())
            m_current = nullptr;
        auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box == m_current)
            return;
        m_current = box;
        Seen seen;
        seen.title = box->windowTitle();
        if (auto *message = qobject_cast<QMessageBox *>(box)) {
            seen.messageBox = true;
            seen.text = message->text();
        }
        if (m_snapshot)
            seen.snapshot = m_snapshot();
        const qsizetype index = m_seen.size();
        m_seen << seen;
        // Keys need an active box; a box that never activates still gets them sent to it.
        (void)QTest::qWaitForWindowActive(box, 2000);
        if (index < m_actions.size())
            m_actions[index](box);
        else
            key(box, Qt::Key_Return);
    }

    QList<Action> m_actions;
    std::function<QString()> m_snapshot;
    QList<Seen> m_seen;
    QPointer<QDialog> m_current;
    QTimer m_timer;
};
