#include "qvTravuneInfo.h"
#include "ui_qvTravuneInfo.h"

#include "InfoWebPage.h"

#include <QChildEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWebEngineView>

Tfrm_ShowInfoUpdate::Tfrm_ShowInfoUpdate(QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::Tfrm_ShowInfoUpdate>())
{
    m_ui->setupUi(this);
    // A caption but no system menu and no minimise, maximise or close box; the border stays
    // sizeable.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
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

void Tfrm_ShowInfoUpdate::navigate(const QUrl &url)
{
    if (!m_webBrowser)
        createWebBrowser();
    m_webBrowser->setUrl(url);
}

bool Tfrm_ShowInfoUpdate::showModalInfo()
{
    return exec() == QDialog::Accepted;
}

void Tfrm_ShowInfoUpdate::createWebBrowser()
{
    m_webBrowser = new QWebEngineView(m_ui->Panel1);
    m_page = new travune::InfoWebPage(m_webBrowser);
    m_webBrowser->setPage(m_page);
    m_webBrowser->setObjectName(QStringLiteral("WebBrowser"));
    m_ui->Panel1Layout->addWidget(m_webBrowser);
    // The page's render widget takes the keys while it has the focus; it is created later,
    // as a child of the view.
    m_webBrowser->installEventFilter(this);
    // The buttons come first in the tab order, the page last.
    setTabOrder(m_ui->chk_FutureUpdate, m_webBrowser);
}

bool Tfrm_ShowInfoUpdate::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_ui->Panel_Bottom && event->type() == QEvent::Resize) {
        Panel_BottomResize();
    } else if (watched == m_webBrowser && (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildPolished)) {
        if (auto *child = qobject_cast<QWidget *>(static_cast<QChildEvent *>(event)->child()))
            child->installEventFilter(this);
    } else if (event->type() == QEvent::KeyPress && watched != this
               && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape
               && static_cast<QKeyEvent *>(event)->modifiers() == Qt::NoModifier) {
        // Esc cancels also while the page has the focus; Enter stays with the page, where it
        // follows a focused link.
        reject();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void Tfrm_ShowInfoUpdate::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (const QScreen *screen = this->screen()) {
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
    const int left = (m_ui->Panel_Bottom->width() - ok->width() - cancel->width() - 6) / 2;
    ok->move(left, ok->y());
    cancel->move(left + ok->width() + 3, cancel->y());
}
