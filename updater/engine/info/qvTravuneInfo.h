#pragma once

#include <QDialog>
#include <QUrl>

#include <memory>

class QWebEngineView;

namespace Ui {
class Tfrm_ShowInfoUpdate;
}

namespace travune {
class InfoWebPage;
}

// The information dialog of an update check: the update page in a web view, with an OK and a
// cancel button. The update component owns one and reuses it for every check.
class Tfrm_ShowInfoUpdate : public QDialog
{
    Q_OBJECT

public:
    explicit Tfrm_ShowInfoUpdate(QWidget *parent = nullptr);
    ~Tfrm_ShowInfoUpdate() override;

    // Run-time captions of the two buttons and the checkbox (the component's InfoCaption).
    void setCaptions(const QString &okButton, const QString &cancelButton,
                     const QString &checkForUpdate);

    void setFutureUpdate(bool checked);
    bool futureUpdate() const;

    // Sends the web view to the address; the view is created on the first call.
    void navigate(const QUrl &url);

    // Shows the dialog modally; true only when it closed through OK or Enter.
    bool showModalInfo();

    QWebEngineView *webBrowser() const { return m_webBrowser; }
    travune::InfoWebPage *webPage() const { return m_page; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void Panel_BottomResize();
    void createWebBrowser();

    std::unique_ptr<Ui::Tfrm_ShowInfoUpdate> m_ui;
    QWebEngineView *m_webBrowser = nullptr;
    travune::InfoWebPage *m_page = nullptr;
};
