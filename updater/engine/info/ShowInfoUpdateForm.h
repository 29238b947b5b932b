#pragma once

#include "core/InfoForm.h"

#include <QString>

#include <memory>

class Tfrm_ShowInfoUpdate;

namespace travune {

// The component's information dialog over Tfrm_ShowInfoUpdate, made with no owner.
class ShowInfoUpdateForm : public InfoForm
{
public:
    ShowInfoUpdateForm();
    ~ShowInfoUpdateForm() override;

    // Makes every TqvTravune without a factory of its own use this dialog. Call once, after
    // the QApplication exists.
    static void install();

    void setCaptions(const QString &okButton, const QString &cancelButton,
                     const QString &checkForUpdate) override;
    void setFutureUpdate(bool checked) override;
    bool futureUpdate() const override;
    void setCredentials(const QString &userName, const QString &password) override;
    void navigate(const QUrl &url) override;
    bool showModal() override;
    void dismiss() override;

    Tfrm_ShowInfoUpdate *dialog() const { return m_dialog.get(); }

private:
    std::unique_ptr<Tfrm_ShowInfoUpdate> m_dialog;
    QString m_userName;
    QString m_password;
};

} // namespace travune
