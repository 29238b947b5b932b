#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace travune::publish {

// The secret key's password, never from the command line: read from an open file descriptor
// (a pipe from a password manager or a script), or asked on the terminal without echo.
namespace Password {

// The first line read from `fd`, without its line end; nothing when it cannot be read, with
// the reason in `why`.
std::optional<QByteArray> fromDescriptor(int fd, QString &why);
// Asks on the controlling terminal (/dev/tty) with echo off; nothing without a terminal, with
// the reason in `why`.
std::optional<QByteArray> fromTerminal(const QString &prompt, QString &why);

} // namespace Password

} // namespace travune::publish
