#include "TravuneCommandLine.h"
#include "check/HeadlessCheck.h"
#include "cli/ProgramLanguage.h"
#include "cli/StopSignals.h"
#include "frm_MainWindow.h"
#include "info/ShowInfoUpdateForm.h"
#include "ui/frm_Message.h"

#include <QApplication>

#include <cstdio>

namespace {

// Travune --denetle: the answer on the terminal and in the exit code. A stop signal cancels the
// check, whose folder goes with it, and then ends the program by that signal.
int runHeadlessCheck(const QStringList &arguments)
{
    travune::HeadlessCheck check;
    cli::StopSignals stopSignals;
    QObject::connect(&stopSignals, &cli::StopSignals::stopRequested, &stopSignals,
                     [&check] { check.stop(); });
    const travune::HeadlessCheck::Result result = check.run(arguments.at(0), arguments.at(1));
    std::fputs(result.report.toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
    if (!result.error.isEmpty()) {
        std::fputs(QStringLiteral("Travune: %1\n").arg(result.error).toLocal8Bit().constData(),
                   stderr);
        std::fflush(stderr);
    }
    cli::StopSignals::endByReceivedSignal();
    return int(result.verdict);
}

int reportRefusal(const cli::Outcome &outcome)
{
    return cli::report(outcome, travune::UsageErrorExitCode);
}

} // namespace

int main(int argc, char *argv[])
{
    // Everything but the window itself (the help, the version, a mistake in the command line
    // and the check) is answered on the terminal before any GUI object exists: without a
    // display or a session bus, and never with the window system's crash. Only Qt's own options
    // (-platform, -style, ...) need the GUI application to take them out first.
    const QStringList raw = cli::rawArguments(argc, argv);
    const travune::StartOptions early = travune::parseCommandLine(raw);
    const bool window =
        early.mode == travune::StartOptions::Mode::Update
        && (early.outcome.action == cli::Action::Run || travune::startsWithWindowSystemOption(raw));
    if (!window) {
        QCoreApplication app(argc, argv);
        cli::installTranslation(app, QStringLiteral("travune"));
        const travune::StartOptions options =
            travune::parseCommandLine(QCoreApplication::arguments());
        if (options.outcome.action != cli::Action::Run)
            return reportRefusal(options.outcome);
        return runHeadlessCheck(options.arguments);
    }

    QApplication app(argc, argv);
    cli::installTranslation(app, QStringLiteral("travune"));
    QCoreApplication::setApplicationVersion(cli::releaseVersion());
    const travune::StartOptions options = travune::parseCommandLine(QCoreApplication::arguments());
    if (options.outcome.action != cli::Action::Run)
        return reportRefusal(options.outcome);
    if (options.mode == travune::StartOptions::Mode::Check)
        return runHeadlessCheck(options.arguments);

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
    // A stop signal closes the main window as "&Kapat" does, so a running check or replacement
    // winds down cleanly before the program ends.
    cli::StopSignals stopSignals;
    QObject::connect(&stopSignals, &cli::StopSignals::stopRequested, &form_MainWindow,
                     &QWidget::close);
    form_MainWindow.show();
    return app.exec();
}
