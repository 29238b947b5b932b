#pragma once

#include <QCoreApplication>
#include <QList>
#include <QPointer>
#include <QStringList>

class QMessageBox;
class QWidget;

namespace bell {

// The window's message boxes, each text shown once at a time: an error the user answers, a
// tick's error that leaves the bells running, and a note.
class MessageBoxes
{
    Q_DECLARE_TR_FUNCTIONS(bell::MessageBoxes)

public:
    explicit MessageBoxes(QWidget *parent);

    void error(const QString &text);
    // A tick's error must not hold up the bells after it: the box leaves the event loop and the
    // timer running, and while it is on the screen the same text is not stacked again.
    void tickError(const QString &text);
    void message(const QString &text);

    // A question answered "Evet" or "Hayır"; true for yes.
    static bool askYesNo(QWidget *parent, const QString &title, const QString &question,
                         bool yesByDefault);

private:
    QWidget *m_parent;
    QStringList m_errorsShown;
    QList<QPointer<QMessageBox>> m_tickErrors;
    bool m_showingMessage = false;
};

} // namespace bell
