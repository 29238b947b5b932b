#pragma once

#include "common/ProgramCommandLine.h"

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

// Reads Travune's arguments, its own path first. Options count only as the first argument, so
// a caller that adds a switch of its own after the two arguments still gets its update. "--"
// first takes everything after it as arguments, so a program file whose name begins with "-"
// can still be named.
StartOptions parseCommandLine(const QStringList &arguments);

} // namespace travune
