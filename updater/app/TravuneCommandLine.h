#pragma once

#include "cli/ProgramCommandLine.h"

#include <QStringList>

namespace travune {

// How Travune was asked to start.
struct StartOptions
{
    enum class Mode {
        Update, // the window: check, ask, download and replace
        Check,  // --denetle: the check alone, answered on the terminal
    };

    cli::Outcome outcome;
    Mode mode = Mode::Update;
    // The positional arguments as given: the program file, then the page address. Whoever
    // reads them ignores any after the second.
    QStringList arguments;
};

// The exit code of a mistake in the command line; 1 is --denetle's "no update".
constexpr int UsageErrorExitCode = 2;

// Reads Travune's arguments, its own path first. Options count only as the first argument, so
// a caller that adds a switch of its own after the two arguments still gets its update. "--"
// first (or right after --denetle) takes everything after it as arguments, so a program file
// whose name begins with "-" can still be named.
StartOptions parseCommandLine(const QStringList &arguments);

// True when the first argument is one of the options the GUI application takes out of the list
// itself (-platform, -style, ...): such a start is read again once it has.
bool startsWithWindowSystemOption(const QStringList &arguments);

} // namespace travune
