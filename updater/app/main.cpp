#include "CommandLine.h"
#include "check/HeadlessCheck.h"
#include "common/ProgramLanguage.h"
#include "frm_MainWindow.h"
#include "info/ShowInfoUpdateForm.h"
#include "ui/frm_Message.h"

#include <QApplication>

#include <cstdio>

#ifdef Q_OS_UNIX
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_UNIX
int signalPipe[2] = {-1, -1};

void forwardSignal(int)
{
    // Only async-signal-safe work here: the event loop picks the byte up.
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

// A request to end the program (SIGTERM from a session's end or a service manager, SIGINT,
// SIGHUP) closes the main window as "&Kapat" does, so a running check or replacement winds
// down cleanly before the program ends.
void closeOnTerminationSignals(QWidget *mainWindow)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0)
        return;
    auto *notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, mainWindow);
    QObject::connect(notifier, &QSocketNotifier::activated, mainWindow, [mainWindow] {
        char byte;
        [[maybe_unused]] const ssize_t read = ::read(signalPipe[0], &byte, 1);
        mainWindow->close();
    });
    struct sigaction action = {};
    action.sa_handler = forwardSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
}
#else
void closeOnTerminationSignals(QWidget *) {}
#endif

// Travune --denetle: the answer on the terminal and in the exit code.
int runHeadlessCheck(const QStringList &arguments)
{
    const travune::HeadlessCheck::Result result =
        travune::HeadlessCheck::run(arguments.at(0), arguments.at(1));
    std::fputs(result.report.toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
    if (!result.error.isEmpty()) {
        std::fputs(QStringLiteral("Travune: %1\n").arg(result.error).toLocal8Bit().constData(),
                   stderr);
        std::fflush(stderr);
    }
    return int(result.verdict);
}

} // namespace

int main(int argc, char *argv[])
{
    // The help, the version and the check without a window are answered on the terminal,
    // without a display or a session bus.
    const QStringList raw = cli::rawArguments(argc, argv);
    const travune::StartOptions early = travune::parseCommandLine(raw);
    if (cli::answersWithoutWindow(early.outcome)
        || early.mode == travune::StartOptions::Mode::Check) {
        QCoreApplication app(argc, argv);
        cli::installTranslation(app, QStringLiteral("travune"));
        const travune::StartOptions options =
            travune::parseCommandLine(QCoreApplication::arguments());
        if (options.outcome.action != cli::Action::Run)
            return cli::report(options.outcome);
        return runHeadlessCheck(options.arguments);
    }

    QApplication app(argc, argv);
    cli::installTranslation(app, QStringLiteral("travune"));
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
    closeOnTerminationSignals(&form_MainWindow);
    form_MainWindow.show();
    return app.exec();
}
