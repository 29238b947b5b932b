#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

namespace testsupport {

// Polls cond until it holds or the deadline passes, serving events in between; sliceMs is how
// finely a measurement needs the moment the condition came true.
template<typename Cond>
bool pollUntil(Cond cond, int timeoutMs, int sliceMs = 5)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!cond()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, sliceMs);
        QThread::msleep(sliceMs);
    }
    return true;
}

} // namespace testsupport
