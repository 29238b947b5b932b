#include "CommandLine.h"
#include "ShowInfoUpdateForm.h"
#include "frm_MainWindow.h"
#include "frm_Message.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // The help and the version are answered on the terminal, without a display.
    const QStringList raw = cli::rawArguments(argc, argv);
    if (cli::answersWithoutWindow(travune::parseCommandLine(raw).outcome)) {
        QCoreApplication app(argc, argv);
        return cli::report(travune::parseCommandLine(QCoreApplication::arguments()).outcome);
    }

    QApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(cli::releaseVersion());
    const travune::StartOptions options = travune::parseCommandLine(QCoreApplication::arguments());
    if (options.outcome.action != cli::Action::Run)
        return cli::report(options.outcome);

    // The title shows on the main window and on every plain message box. It is not set as the
    // display name: on X11 that would be appended to the title of every other window.
    QApplication::setApplicationName(QStringLiteral("Travune"));
    travune::ShowInfoUpdateForm::install();

    // The main window reads its command line while it is made; a refusal closes it once the
    // message loop runs.
    Tform_MainWindow form_MainWindow(options.arguments);
    Tform_Message form_Message;
    form_MainWindow.setMessageForm(&form_Message);
    QObject::connect(&form_MainWindow, &Tform_MainWindow::terminateRequested, &app,
                     [] { QCoreApplication::exit(0); });
    form_MainWindow.show();
    return app.exec();
}
