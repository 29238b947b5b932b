/*
 * Turns stop signals into a Qt signal by way of a socket pair. The handler writes one byte to one
 * end, a QSocketNotifier on the other end wakes the event loop, and the slot there takes the byte
 * and emits stopRequested(). The handler also keeps the number of the first signal, which
 * endByReceivedSignal() uses once the clean-up is done.
 */
#include "cli/StopSignals.h"

#ifdef Q_OS_UNIX
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace cli {

#ifdef Q_OS_UNIX
namespace {

int signalPipe[2] = {-1, -1};
volatile std::sig_atomic_t firstSignal = 0;
constexpr int StopSignalNumbers[] = {SIGTERM, SIGINT, SIGHUP};

void passOn(int signal)
{
    // Only async-signal-safe work here: the event loop picks the byte up.
    if (firstSignal == 0)
        firstSignal = signal;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

} // namespace

StopSignals::StopSignals(QObject *parent)
    : QObject(parent)
{
    if (signalPipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0)
        return;
    m_notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        char byte;
        [[maybe_unused]] const ssize_t read = ::read(signalPipe[0], &byte, 1);
        emit stopRequested();
    });
    struct sigaction action = {};
    action.sa_handler = passOn;
    sigemptyset(&action.sa_mask);
    // System calls that a signal interrupts are resumed where possible instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    for (const int signal : StopSignalNumbers) {
        struct sigaction previous = {};
        if (::sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler != SIG_IGN)
            ::sigaction(signal, &action, nullptr);
    }
}

StopSignals::~StopSignals() = default;

void StopSignals::endByReceivedSignal()
{
    const int signal = firstSignal;
    if (signal == 0)
        return;
    // The default action must be back before the raise, or passOn() would run again and the
    // process would go on.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}
#else
StopSignals::StopSignals(QObject *parent)
    : QObject(parent)
{
}

StopSignals::~StopSignals() = default;

void StopSignals::endByReceivedSignal() {}
#endif

} // namespace cli
