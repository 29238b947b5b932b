#pragma once

#include "replace/ProgramReplacer.h"

#include <QCoreApplication>
#include <QString>

#include <functional>

class TqvTravune;

namespace travune {

// What the updater's window does around its component, without a widget: ending the check
// early when the window is closed, answering the component's questions, and replacing the
// program file after a complete download. It asks the user and shows its results through
// callbacks, as ProgramReplacer does; the window supplies boxes.
class UpdateFlow
{
    Q_DECLARE_TR_FUNCTIONS(travune::UpdateFlow)

public:
    struct Callbacks
    {
        // "Update from actualVersion to newVersion?"; true only for Yes.
        std::function<bool(const QString &actualVersion, const QString &newVersion)> confirmUpdate;
        // A copy into the program's place failed: try again or give up.
        std::function<replace::CopyFailureAnswer()> copyFailed;
        std::function<void(const QString &text)> showError;
        std::function<void(const QString &text)> showMessage;
        // Closes the boxes this flow has open, as if the user declined them.
        std::function<void()> closeQuestions;
        // A replacement finished: the progress display goes back to nothing.
        std::function<void()> replaced;
        // The update is over (installed, refused or given up): the application should end.
        std::function<void()> terminate;
    };

    enum class CloseAnswer {
        CloseNow,       // no check runs
        CloseAndWindUp, // the check winds down without boxes, then the application ends
        StayOpen,       // a replacement has begun: it finishes or rolls back first
    };

    UpdateFlow(TqvTravune &component, Callbacks callbacks);

    void setTargetFile(const QString &fileName) { m_targetFile = fileName; }
    QString targetFile() const { return m_targetFile; }

    // Runs one check (the install button); a second call while one runs is refused by the
    // component. Ends the application afterwards when the window was closed meanwhile.
    void run();
    // The window is being closed (by the user or the system).
    CloseAnswer requestClose();
    bool closeRequested() const { return m_closeRequested; }

    // The component's events that need an answer or a box.
    void downloadError(const QString &reason);
    void noUpdateFound();
    bool confirmUpdate(const QString &actualVersion, const QString &newVersion);
    // Replaces the program file by the download that just completed, then ends the updater.
    void afterDownload(const QString &fileName, const QString &offeredVersion);

private:
    TqvTravune &m_component;
    Callbacks m_callbacks;
    QString m_targetFile;
    bool m_closeRequested = false;
    bool m_replacing = false;
    bool m_replaced = false; // the replacement ran, and asked the application to end
};

} // namespace travune
