#include "app/BelvaneCommandLine.h"
#include "app/DataFolder.h"
#include "app/SingleInstance.h"
#include "cli/ProgramLanguage.h"
#include "cli/StopSignals.h"
#include "core/ring/Clock.h"
#include "core/schedule/ScheduleCommand.h"
#include "windows/AnaForm.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>

#include <cstdio>

namespace {

void print(std::FILE *stream, const QString &text)
{
    if (text.isEmpty())
        return;
    std::fputs((text + QLatin1Char('\n')).toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

// Export, import and a district calendar's publishing from the command line: scripts and servers
// run them with no display.
int runScheduleCommand(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    cli::installTranslation(app, QStringLiteral("belvane"));
    QCoreApplication::setApplicationVersion(cli::releaseVersion());
    const bell::StartOptions options = bell::parseCommandLine(QCoreApplication::arguments());
    if (options.outcome.action != cli::Action::Run)
        return cli::report(options.outcome);
    if (!options.dataFolder.isEmpty()) {
        QString error;
        if (!bell::enterDataFolder(options.dataFolder, &error)) {
            print(stderr, error);
            return 1;
        }
    }
    const bell::ScheduleCommand::Result result =
        !options.publishCalendar.isEmpty() ? bell::ScheduleCommand::publishCalendar(
            options.publishCalendar, options.confirmed, bell::SystemClock())
        : options.exportSchedule.isEmpty()
            ? bell::ScheduleCommand::importSchedule(options.importSchedule, options.confirmed)
            : bell::ScheduleCommand::exportSchedule(options.exportSchedule, bell::SystemClock());
    print(stdout, result.output);
    print(stderr, result.error);
    return result.exitCode;
}

} // namespace

int main(int argc, char *argv[])
{
    // The help and the version are answered on the terminal, without a display.
    const QStringList raw = cli::rawArguments(argc, argv);
    if (cli::answersWithoutWindow(bell::parseCommandLine(raw).outcome)) {
        QCoreApplication app(argc, argv);
        cli::installTranslation(app, QStringLiteral("belvane"));
        return cli::report(bell::parseCommandLine(QCoreApplication::arguments()).outcome);
    }
    if (bell::asksForScheduleCommand(raw))
        return runScheduleCommand(argc, argv);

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

    // One Belvane per data folder: a later start shows the running one's window, or leaves it
    // hidden when started minimised, and ends.
    bell::SingleInstance instance(QDir::currentPath());
    switch (instance.claim(!options.minimized)) {
    case bell::SingleInstance::Claim::Another:
        return 0;
    case bell::SingleInstance::Claim::Unreachable:
        QMessageBox::critical(
            nullptr, QStringLiteral("Belvane"),
            QCoreApplication::translate("bell::SingleInstance",
                                        "Bu veri klasöründe başka bir Belvane çalışıyor, ama "
                                        "yanıt vermiyor:\n%1")
                .arg(QDir::toNativeSeparators(QDir::currentPath())));
        return 1;
    case bell::SingleInstance::Claim::First:
    case bell::SingleInstance::Claim::Unguarded:
        break;
    }

    // Ties the running program to its desktop entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("belvane"));
    TForm1 form;
    QGuiApplication::setWindowIcon(form.windowIcon());
    // The window may be closed while it sits hidden in the tray; the program ends all the same.
    QObject::connect(&form, &TForm1::closed, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    // A shutdown, a closed terminal or Ctrl-C ends the program as "Programı Kapat" does: the
    // waiting records and the settings are saved, the sound stops and the data folder is freed.
    // The program then exits with 0, as after the close command.
    cli::StopSignals stopSignals;
    QObject::connect(&stopSignals, &cli::StopSignals::stopRequested, &form,
                     &TForm1::closeOnStopSignal);
    QObject::connect(&instance, &bell::SingleInstance::showRequested, &form,
                     [&form] { form.ActionProgramiGosterExecute(); });
    // Minimised, the window goes to the notification area as when the user minimises it; with
    // no notification area it stays minimised on the taskbar.
    if (options.minimized)
        form.showMinimized();
    else
        form.show();
    return app.exec();
}
