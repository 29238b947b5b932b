#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace travune::publish {

// The secret key's password, never from the command line: read from an open file descriptor
// (a pipe from a password manager or a script), or asked on the terminal without echo.
namespace Password {

// The first line read from `fd`, without its line end; nothing when it cannot be read.
std::optional<QByteArray> fromDescriptor(int fd);
// Asks on the controlling terminal (/dev/tty) with echo off; nothing without a terminal.
std::optional<QByteArray> fromTerminal(const QString &prompt);

} // namespace Password

} // namespace travune::publish
