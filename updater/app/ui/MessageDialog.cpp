#include "ui/MessageDialog.h"

#include "ui/Messages.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QScreen>

namespace travune {

namespace {
const char *const answerProperty = "travuneAnswer";
}

MessageDialog::MessageDialog(MessageKind kind, const QString &text, QWidget *parent)
    : QMessageBox(parent)
    , m_kind(kind)
{
    setText(text);
    setTextFormat(Qt::PlainText);
    switch (kind) {
    case MessageKind::Plain:
    case MessageKind::Error: {
        setWindowTitle(kind == MessageKind::Plain ? applicationTitle() : tr("Hata"));
        setIcon(kind == MessageKind::Plain ? QMessageBox::NoIcon : QMessageBox::Critical);
        QPushButton *ok = addAnswer(tr("Tamam"), MessageAnswer::Ok);
        setDefaultButton(ok);
        setEscapeButton(ok);
        break;
    }
    case MessageKind::WarningYesNo: {
        setWindowTitle(tr("Dikkat"));
        setIcon(QMessageBox::Warning);
        QPushButton *yes = addAnswer(tr("&Evet"), MessageAnswer::Yes);
        QPushButton *no = addAnswer(tr("&Hayır"), MessageAnswer::No);
        setDefaultButton(yes);
        setEscapeButton(no);
        break;
    }
    case MessageKind::WarningAbortRetry: {
        // Esc presses no button here: neither answer is a safe guess.
        setWindowTitle(tr("Dikkat"));
        setIcon(QMessageBox::Warning);
        addAnswer(tr("&Sonlandır"), MessageAnswer::Abort);
        QPushButton *retry = addAnswer(tr("&Tekrar Dene"), MessageAnswer::Retry);
        setDefaultButton(retry);
        break;
    }
    }
}

QPushButton *MessageDialog::addAnswer(const QString &text, MessageAnswer answer)
{
    // One role for all buttons keeps them in the order given on every desktop's button layout.
    QPushButton *button = addButton(text, QMessageBox::ActionRole);
    button->setProperty(answerProperty, int(answer));
    return button;
}

MessageAnswer MessageDialog::ask()
{
    m_closedByUser = false;
    exec();
    if (m_closedByUser)
        return MessageAnswer::Cancel;
    const QAbstractButton *button = clickedButton();
    if (!button)
        return MessageAnswer::Cancel;
    return MessageAnswer(button->property(answerProperty).toInt());
}

void MessageDialog::closeEvent(QCloseEvent *event)
{
    // The title bar's close: skip QMessageBox's own handling, which would press the escape
    // button or refuse to close when there is none.
    m_closedByUser = true;
    QDialog::closeEvent(event);
}

void MessageDialog::showEvent(QShowEvent *event)
{
    QMessageBox::showEvent(event);
    if (const QScreen *screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

} // namespace travune
