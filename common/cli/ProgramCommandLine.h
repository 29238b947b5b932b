#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

namespace cli {

// What a start asks for.
enum class Action {
    Run,         // start the program
    ShowHelp,    // print the help and end
    ShowVersion, // print the version and end
    Fail,        // print the error and end
};

struct Outcome
{
    Action action = Action::Run;
    QString text; // the help, the version line or the error, ready to print
};

// The release version the build writes into both programs (a.b.c.d).
QString releaseVersion();

// A program's command line: -h/--help and -v/--version beside the program's own options, with
// the help and every refusal in the user's language. Positional arguments are left to the
// program: it decides how many it takes.
class ProgramCommandLine
{
    Q_DECLARE_TR_FUNCTIONS(cli::ProgramCommandLine)

public:
    ProgramCommandLine(const QString &program, const QString &summary);

    void addOption(const QCommandLineOption &option);
    void addPositional(const QString &name, const QString &description);

    // Reads the whole argument list, the program's path first. Help wins over the version;
    // any refusal wins over both.
    Outcome parse(const QStringList &arguments);

    // Valid after parse().
    const QCommandLineParser &parser() const { return m_parser; }

    Outcome fail(const QString &message) const;
    QString helpText() const;
    // Refusals also show the usage line, for a program that is mostly started with arguments.
    void showUsageInRefusals() { m_usageInRefusals = true; }

private:
    QString refusal(const QStringList &arguments) const;
    const QCommandLineOption *findOption(const QString &name) const;
    QString usageLine() const;

    QString m_program;
    QString m_summary;
    QList<QCommandLineOption> m_options;
    QList<QCommandLineOption> m_positionals; // name and description only
    QCommandLineParser m_parser;
    bool m_usageInRefusals = false;
};

// Writes the outcome's text (help and version to standard output, an error to standard error)
// and returns the program's exit code: 0, or `failureExitCode` for a refusal.
int report(const Outcome &outcome, int failureExitCode = 1);

// The arguments as the process got them, before any application object exists.
QStringList rawArguments(int argc, char **argv);

// True for the help and the version: the program answers them before it touches the window
// system, so they work without a display. Anything else is read again once the application
// has taken Qt's own options (-platform, -style, ...) out of the list.
bool answersWithoutWindow(const Outcome &outcome);

} // namespace cli
