/*
 * Keeps three buttons at fixed distances from the right edge and turns their clicks and the form's
 * keys into actions. A resize places the buttons again from the stored gaps. When the frame is
 * shown or given a new parent, it puts an event filter on its window, and Enter or Esc pressed
 * there becomes a click on a push button. The cancel click rejects a modal dialog; the help click
 * reads the host form's settings and asks a help system.
 */
#include "ui/OrjFrameKV.h"
#include "ui_OrjFrameKV.h"

#include "ui/HelpSettings.h"
#include "ui/HelpSystem.h"
#include "ui/Messages.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QStyle>

TFrameButtons::TFrameButtons(QWidget *parent)
    : QFrame(parent)
    , m_ui(std::make_unique<Ui::TFrameButtons>())
{
    m_ui->setupUi(this);
    m_ui->BtnKaydet->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    m_ui->BtnVazgec->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    m_ui->SpeedButton1->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    setButtonLefts(443, 40, 127, 214);

    connect(m_ui->SpeedButton1, &QToolButton::clicked, this, &TFrameButtons::SpeedButton1Click);
    connect(m_ui->BtnVazgec, &QPushButton::clicked, this, &TFrameButtons::cancelModalHost);
}

// Defined here, where Ui::TFrameButtons is complete; the unique_ptr cannot delete a type that the
// header only declares.
TFrameButtons::~TFrameButtons() = default;

QPushButton *TFrameButtons::BtnKaydet() const
{
    return m_ui->BtnKaydet;
}

QPushButton *TFrameButtons::BtnVazgec() const
{
    return m_ui->BtnVazgec;
}

QToolButton *TFrameButtons::SpeedButton1() const
{
    return m_ui->SpeedButton1;
}

void TFrameButtons::setButtonLefts(int designWidth, int kaydetLeft, int vazgecLeft, int helpLeft)
{
    // With the constructor's 443 and 40, 127, 214 the gaps are 403, 316 and 229; at a width of 543
    // the buttons then move to 140, 227 and 314.
    m_rightGaps = {designWidth - kaydetLeft, designWidth - vazgecLeft, designWidth - helpLeft};
    placeButtons();
}

void TFrameButtons::setHelpSystem(travune::HelpSystem *help)
{
    // Not owned: the pointer must stay valid while the help button can be clicked.
    m_help = help;
}

QWidget *TFrameButtons::hostForm() const
{
    // The walk starts at the parent, so a frame without one gives null even though it is a window
    // itself.
    QWidget *widget = parentWidget();
    while (widget && !widget->isWindow())
        widget = widget->parentWidget();
    return widget;
}

void TFrameButtons::SpeedButton1Click()
{
    using namespace travune;
    // Only the setting that belongs to the form's help type is looked at.
    const HelpSettings settings = HelpSettings::read(hostForm());
    HelpSystem *help = m_help ? m_help : HelpSystem::application();
    bool shown = false;
    if (settings.helpType == htContext) {
        shown = settings.helpContext > 0 ? help->showContext(settings.helpContext)
                                         : help->showContents();
    } else {
        shown = !settings.helpKeyword.isEmpty() ? help->showKeyword(settings.helpKeyword)
                                                : help->showContents();
    }
    if (!shown)
        showError(tr("Yardım sayfası açılamadı."), window());
}

void TFrameButtons::placeButtons()
{
    const std::array<QWidget *, 3> buttons{m_ui->BtnKaydet, m_ui->BtnVazgec, m_ui->SpeedButton1};
    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->move(width() - m_rightGaps[i], buttons[i]->y());
}

void TFrameButtons::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    placeButtons();
}

bool TFrameButtons::event(QEvent *event)
{
    // An ancestor moved to another window sends the frame no ParentChange, so each Show checks the
    // window again.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        watchHostForm();
    return QFrame::event(event);
}

void TFrameButtons::watchHostForm()
{
    // Enter and Esc are form-wide keys, so the frame listens on its window.
    QWidget *host = window();
    if (host == m_watchedHost)
        return;
    if (m_watchedHost)
        m_watchedHost->removeEventFilter(this);
    m_watchedHost = host;
    if (host != this)
        host->installEventFilter(this);
    else
        m_watchedHost = nullptr;
}

bool TFrameButtons::eventFilter(QObject *watched, QEvent *event)
{
    // The filter runs before the window's own key handling; returning true keeps a QDialog from
    // answering the same Esc a second time.
    if (watched == m_watchedHost && event->type() == QEvent::KeyPress
        && handleHostKey(static_cast<QKeyEvent *>(event)))
        return true;
    return QFrame::eventFilter(watched, event);
}

bool TFrameButtons::handleHostKey(QKeyEvent *key)
{
    // Enter on the keypad carries KeypadModifier, which must not count as a held key.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if (mods != Qt::NoModifier)
        return false;
    QPushButton *target = nullptr;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A focused push button takes Enter for itself, as on the platform these forms come from.
        target = qobject_cast<QPushButton *>(QApplication::focusWidget());
        if (!target || target->window() != m_watchedHost)
            target = m_ui->BtnKaydet;
        break;
    case Qt::Key_Escape:
        target = m_ui->BtnVazgec;
        break;
    default:
        return false;
    }
    // A hidden or disabled button leaves the key to the window.
    if (!target->isVisible() || !target->isEnabled())
        return false;
    target->click();
    return true;
}

void TFrameButtons::cancelModalHost()
{
    // The cancel button answers cancel when its form runs modally.
    auto *dialog = qobject_cast<QDialog *>(window());
    // A form that is not modal is left open here; its own click handlers decide.
    if (dialog && dialog != static_cast<QWidget *>(this) && dialog->isModal()
        && dialog->isVisible())
        dialog->reject();
}
