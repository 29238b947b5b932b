#pragma once

// Runs the real minisign tool, as a publisher does, to make keys and check signatures.

#include <QByteArray>
#include <QProcess>
#include <QStringList>

namespace testsupport {

// Runs minisign with input on its standard input; the exit code, or -1. What it prints (both
// channels) goes to output when asked for.
inline int runMinisign(const QStringList &arguments, const QByteArray &input = {},
                       QByteArray *output = nullptr)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("minisign"), arguments);
    if (!p.waitForStarted(10000))
        return -1;
    p.write(input);
    p.closeWriteChannel();
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit)
        return -1;
    if (output)
        *output = p.readAll();
    return p.exitCode();
}

} // namespace testsupport
