/*
 * Joins the page view, two buttons and a checkbox of the generated form into one modal dialog.
 * navigate() starts the page loading and returns; showModalInfo() then blocks until there is an
 * answer, which passes through done() and ends the loading. The button positions are computed
 * here, at construction and again whenever the bottom panel is resized.
 */
#include "info/qvTravuneInfo.h"
#include "ui_qvTravuneInfo.h"

#include "info/InfoPageView.h"

#include <QEvent>
#include <QScreen>

Tfrm_ShowInfoUpdate::Tfrm_ShowInfoUpdate(QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::Tfrm_ShowInfoUpdate>())
{
    m_ui->setupUi(this);
    // A caption but no system menu and no minimise, maximise or close box; the border stays
    // sizeable.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The filter lets the dialog see the panel's resizes without a subclass for the panel; the
    // direct call places the buttons before the first one.
    m_ui->Panel_Bottom->installEventFilter(this);
    Panel_BottomResize();
}

Tfrm_ShowInfoUpdate::~Tfrm_ShowInfoUpdate() = default;

void Tfrm_ShowInfoUpdate::setCaptions(const QString &okButton, const QString &cancelButton,
                                      const QString &checkForUpdate)
{
    m_ui->btn_OK->setText(okButton);
    m_ui->btn_Cancel->setText(cancelButton);
    m_ui->chk_FutureUpdate->setText(checkForUpdate);
}

void Tfrm_ShowInfoUpdate::setFutureUpdate(bool checked)
{
    m_ui->chk_FutureUpdate->setChecked(checked);
}

bool Tfrm_ShowInfoUpdate::futureUpdate() const
{
    return m_ui->chk_FutureUpdate->isChecked();
}

void Tfrm_ShowInfoUpdate::navigate(const QUrl &url, const QString &userName,
                                   const QString &password)
{
    m_ui->WebBrowser->load(url, userName, password);
}

bool Tfrm_ShowInfoUpdate::showModalInfo()
{
    return exec() == QDialog::Accepted;
}

travune::InfoPageView *Tfrm_ShowInfoUpdate::webBrowser() const
{
    return m_ui->WebBrowser;
}

void Tfrm_ShowInfoUpdate::done(int result)
{
    // Nothing of the page is fetched once the user has answered.
    m_ui->WebBrowser->stop();
    QDialog::done(result);
}

bool Tfrm_ShowInfoUpdate::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_ui->Panel_Bottom && event->type() == QEvent::Resize)
        Panel_BottomResize();
    return QDialog::eventFilter(watched, event);
}

void Tfrm_ShowInfoUpdate::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (const QScreen *screen = this->screen()) {
        // The whole frame, title bar included, is centred in the part of the screen that taskbars
        // and the like leave free.
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    m_ui->btn_OK->setFocus();
}

void Tfrm_ShowInfoUpdate::Panel_BottomResize()
{
    // The centring reserves 6 pixels for the gap, the buttons stand 3 apart.
    QPushButton *ok = m_ui->btn_OK;
    QPushButton *cancel = m_ui->btn_Cancel;
    // With a panel 400 wide and buttons of 75, left is (400 - 150 - 6) / 2 = 122 and the cancel
    // button starts at 122 + 75 + 3 = 200.
    const int left = (m_ui->Panel_Bottom->width() - ok->width() - cancel->width() - 6) / 2;
    ok->move(left, ok->y());
    cancel->move(left + ok->width() + 3, cancel->y());
}
