#include "publish/Password.h"

#include <QFile>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>
#endif

namespace travune::publish::Password {

namespace {

// Longer than any password anyone types; a stream without a line end stops here.
constexpr qsizetype MaxLength = 4096;

#ifdef Q_OS_UNIX
std::optional<QByteArray> readLine(int fd)
{
    QByteArray line;
    line.reserve(MaxLength + 1);
    char c = 0;
    for (;;) {
        const ssize_t got = ::read(fd, &c, 1);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            line.fill('\0');
            return std::nullopt;
        }
        if (got == 0 || c == '\n')
            break;
        if (line.size() >= MaxLength) {
            line.fill('\0');
            return std::nullopt;
        }
        line.append(c);
    }
    c = 0;
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}
#endif

} // namespace

std::optional<QByteArray> fromDescriptor(int fd)
{
#ifdef Q_OS_UNIX
    if (fd < 0)
        return std::nullopt;
    return readLine(fd);
#else
    Q_UNUSED(fd);
    return std::nullopt;
#endif
}

std::optional<QByteArray> fromTerminal(const QString &prompt)
{
#ifdef Q_OS_UNIX
    const int tty = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (tty < 0)
        return std::nullopt;
    termios saved{};
    if (::tcgetattr(tty, &saved) != 0) {
        ::close(tty);
        return std::nullopt;
    }
    termios quiet = saved;
    quiet.c_lflag &= ~tcflag_t(ECHO);
    quiet.c_lflag |= ECHONL;
    const QByteArray text = prompt.toLocal8Bit();
    [[maybe_unused]] const ssize_t shown = ::write(tty, text.constData(), size_t(text.size()));
    ::tcsetattr(tty, TCSAFLUSH, &quiet);
    std::optional<QByteArray> line = readLine(tty);
    ::tcsetattr(tty, TCSAFLUSH, &saved);
    ::close(tty);
    return line;
#else
    Q_UNUSED(prompt);
    return std::nullopt;
#endif
}

} // namespace travune::publish::Password
