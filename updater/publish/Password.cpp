/*
 * Reads a password as one line of bytes, from an open descriptor or from the terminal with echo
 * off. Both entries use readLine() and report a failure as no value plus a text in why; an empty
 * line is a valid, empty password. On systems other than Unix they only give the reason.
 */
#include "publish/Password.h"

#include <QCoreApplication>
#include <QFile>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>
#endif

namespace travune::publish::Password {

namespace {

// Gives the free functions of this namespace a translation context for tr().
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(travune::publish::Password)
};

// Longer than any password anyone types; a stream without a line end stops here.
constexpr qsizetype MaxLength = 4096;

#ifdef Q_OS_UNIX
std::optional<QByteArray> readLine(int fd)
{
    QByteArray line;
    // With the room reserved, append() does not have to move the bytes and leave a stray copy of
    // the password in freed memory.
    line.reserve(MaxLength + 1);
    char c = 0;
    for (;;) {
        // Reading single bytes leaves whatever follows the line end unread in the descriptor.
        const ssize_t got = ::read(fd, &c, 1);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            line.fill('\0');
            return std::nullopt;
        }
        // The end of the stream ends the line too, so a file without a final newline works.
        if (got == 0 || c == '\n')
            break;
        // 4096 bytes before the line end are accepted; one more is a failure, not a cut password.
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

std::optional<QByteArray> fromDescriptor(int fd, QString &why)
{
    why.clear();
#ifdef Q_OS_UNIX
    if (fd < 0 || ::fcntl(fd, F_GETFD) < 0) {
        why =
            Texts::tr("--parola-fd %1 açık bir dosya tanımlayıcısı değil; parolayı okunacak "
                      "dosyayı o numarayla açarak verin (örneğin --parola-fd 3 3<parola-dosyası).")
                .arg(fd);
        return std::nullopt;
    }
    std::optional<QByteArray> line = readLine(fd);
    if (!line)
        why = Texts::tr("Parola --parola-fd %1 tanımlayıcısından okunamadı (okuma hatası ya da "
                        "%2 bayttan uzun bir satır).")
                  .arg(fd)
                  .arg(MaxLength);
    return line;
#else
    Q_UNUSED(fd);
    why = Texts::tr("Parola bu sistemde bir dosya tanımlayıcısından okunamaz.");
    return std::nullopt;
#endif
}

std::optional<QByteArray> fromTerminal(const QString &prompt, QString &why)
{
    const QString noTerminal =
        Texts::tr("Parolayı soracak bir terminal yok; parolayı --parola-fd ile verin (örneğin "
                  "--parola-fd 3 3<parola-dosyası).");
    why.clear();
#ifdef Q_OS_UNIX
    const int tty = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (tty < 0) {
        why = noTerminal;
        return std::nullopt;
    }
    termios saved{};
    if (::tcgetattr(tty, &saved) != 0) {
        ::close(tty);
        why = noTerminal;
        return std::nullopt;
    }
    termios quiet = saved;
    quiet.c_lflag &= ~tcflag_t(ECHO);
    // The Enter key still shows as a new line, so later output does not run on behind the prompt.
    quiet.c_lflag |= ECHONL;
    const QByteArray text = prompt.toLocal8Bit();
    [[maybe_unused]] const ssize_t shown = ::write(tty, text.constData(), size_t(text.size()));
    ::tcsetattr(tty, TCSAFLUSH, &quiet);
    // The result is looked at only after the settings are restored and the terminal closed, so a
    // failed read does not leave echo off.
    std::optional<QByteArray> line = readLine(tty);
    ::tcsetattr(tty, TCSAFLUSH, &saved);
    ::close(tty);
    if (!line)
        why = Texts::tr("Parola terminalden okunamadı.");
    return line;
#else
    Q_UNUSED(prompt);
    why = noTerminal;
    return std::nullopt;
#endif
}

} // namespace travune::publish::Password
