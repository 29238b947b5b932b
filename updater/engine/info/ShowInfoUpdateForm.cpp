/*
 * Adapts the Tfrm_ShowInfoUpdate dialog to the InfoForm interface by passing calls on to it. Only
 * the credentials are held here, until navigate() hands them over with the address, so
 * setCredentials() has to come before navigate().
 */
#include "info/ShowInfoUpdateForm.h"

#include "info/qvTravuneInfo.h"

#include "core/qvTravune.h"

namespace travune {

ShowInfoUpdateForm::ShowInfoUpdateForm()
    : m_dialog(std::make_unique<Tfrm_ShowInfoUpdate>())
{
}

ShowInfoUpdateForm::~ShowInfoUpdateForm() = default;

void ShowInfoUpdateForm::install()
{
    TqvTravune::SetDefaultInfoFormFactory([] { return std::make_unique<ShowInfoUpdateForm>(); });
}

void ShowInfoUpdateForm::setCaptions(const QString &okButton, const QString &cancelButton,
                                     const QString &checkForUpdate)
{
    m_dialog->setCaptions(okButton, cancelButton, checkForUpdate);
}

void ShowInfoUpdateForm::setFutureUpdate(bool checked)
{
    m_dialog->setFutureUpdate(checked);
}

bool ShowInfoUpdateForm::futureUpdate() const
{
    return m_dialog->futureUpdate();
}

void ShowInfoUpdateForm::setCredentials(const QString &userName, const QString &password)
{
    m_userName = userName;
    m_password = password;
}

void ShowInfoUpdateForm::navigate(const QUrl &url)
{
    m_dialog->navigate(url, m_userName, m_password);
}

bool ShowInfoUpdateForm::showModal()
{
    return m_dialog->showModalInfo();
}

void ShowInfoUpdateForm::dismiss()
{
    // reject() ends in done(), which stops the page's fetches, so a dialog that is not on screen
    // is left as it is.
    if (m_dialog->isVisible())
        m_dialog->reject();
}

} // namespace travune
