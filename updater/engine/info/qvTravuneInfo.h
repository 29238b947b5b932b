#pragma once

#include <QDialog>
#include <QUrl>

#include <memory>

namespace Ui {
class Tfrm_ShowInfoUpdate;
}

namespace travune {
class InfoPageView;
}

// The information dialog of an update check: the update page in a light view, with an OK and
// a cancel button. The update component owns one and reuses it for every check.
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

    // Fetches the page at the address into the view; the credentials go only to its server.
    void navigate(const QUrl &url, const QString &userName = QString(),
                  const QString &password = QString());

    // Shows the dialog modally; true only when it closed through OK or Enter.
    bool showModalInfo();

    travune::InfoPageView *webBrowser() const;

    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void Panel_BottomResize();

    std::unique_ptr<Ui::Tfrm_ShowInfoUpdate> m_ui;
};
