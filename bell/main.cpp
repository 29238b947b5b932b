#include "AnaForm.h"
#include "CommandLine.h"
#include "DataFolder.h"
#include "common/ProgramLanguage.h"

#include <QApplication>
#include <QMessageBox>

int main(int argc, char *argv[])
{
    // The help and the version are answered on the terminal, without a display.
    const QStringList raw = cli::rawArguments(argc, argv);
    if (cli::answersWithoutWindow(bell::parseCommandLine(raw).outcome)) {
        QCoreApplication app(argc, argv);
        cli::installTranslation(app, QStringLiteral("belvane"));
        return cli::report(bell::parseCommandLine(QCoreApplication::arguments()).outcome);
    }

    QApplication app(argc, argv);
    // English for a user whose locale asks for it; Turkish, the program's own, otherwise.
    cli::installTranslation(app, QStringLiteral("belvane"));
    QCoreApplication::setApplicationVersion(cli::releaseVersion());
    const bell::StartOptions options = bell::parseCommandLine(QCoreApplication::arguments());
    if (options.outcome.action != cli::Action::Run)
        return cli::report(options.outcome);
    if (!options.dataFolder.isEmpty()) {
        QString error;
        if (!bell::enterDataFolder(options.dataFolder, &error)) {
            QMessageBox::critical(nullptr, QStringLiteral("Belvane"), error);
            return 1;
        }
    }

    // Ties the running program to its desktop entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("belvane"));
    TForm1 form;
    QGuiApplication::setWindowIcon(form.windowIcon());
    // The window may be closed while it sits hidden in the tray; the program ends all the same.
    QObject::connect(&form, &TForm1::closed, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    // Minimised, the window goes to the notification area as when the user minimises it; with
    // no notification area it stays minimised on the taskbar.
    if (options.minimized)
        form.showMinimized();
    else
        form.show();
    return app.exec();
}
