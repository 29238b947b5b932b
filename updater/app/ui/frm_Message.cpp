/*
 * Builds a frameless window that stays on top, moves it to the centre of its screen whenever it is
 * shown, and changes its text on request.
 */
#include "ui/frm_Message.h"
#include "ui_frm_Message.h"

#include <QScreen>

Tform_Message::Tform_Message(QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::Tform_Message>())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
}

Tform_Message::~Tform_Message() = default;

QLabel *Tform_Message::panel_message() const
{
    return m_ui->panel_message;
}

void Tform_Message::showMessage(const QString &text)
{
    m_ui->panel_message->setText(text);
    show();
    raise();
    // update() would wait for the event loop, which a caller busy after this call may not reach
    // soon.
    repaint();
}

void Tform_Message::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (const QScreen *screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}
