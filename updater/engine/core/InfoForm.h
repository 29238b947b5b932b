#pragma once

#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

namespace travune {

// The information dialog as the component sees it. The core links no widgets: the application
// installs a factory (see TqvTravune::SetDefaultInfoFormFactory) that makes the real dialog.
class InfoForm
{
public:
    virtual ~InfoForm() = default;

    virtual void setCaptions(const QString &okButton, const QString &cancelButton,
                             const QString &checkForUpdate) = 0;
    virtual void setFutureUpdate(bool checked) = 0;
    virtual bool futureUpdate() const = 0;
    // The user name and password for the page's own server, given before navigate().
    virtual void setCredentials(const QString & /*userName*/, const QString & /*password*/) {}
    virtual void navigate(const QUrl &url) = 0;
    // Shows the dialog modally; true only when the user confirmed (OK or Enter).
    virtual bool showModal() = 0;
    // Closes the dialog while it is shown, as a cancel would; nothing when it is not shown.
    virtual void dismiss() {}
};

using InfoFormFactory = std::function<std::unique_ptr<InfoForm>()>;

} // namespace travune
