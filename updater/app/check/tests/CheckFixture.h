/*
 * Release::make() builds two executables with a script, has minisign create a key pair and sign
 * the newer one, then reads that file and its signature into memory for a test server to hand out.
 * It must succeed before either is used. All files live in the Release's temporary folder and go
 * with it, while page() only builds text, so a test is free to offer another version than the
 * file's.
 */
#pragma once

// What the check's tests share: a program file of 1.0.0.5, its release 1.0.0.7 signed by the
// publisher's key, and the update page offering it.

#include "support/FileContents.h"

#include <QProcess>
#include <QTemporaryDir>

namespace checktest {

// False also when the tool cannot be started or runs past two minutes; its error output still
// reaches the test's own.
inline bool run(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(program, arguments);
    return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

inline QByteArray page(const QString &version, const QByteArray &download)
{
    return "<HTML><HEAD>\n<META NAME=\"qvProduct\" CONTENT=\"Deneme\">\n"
           "<META NAME=\"qvVersion\" CONTENT=\""
           + version.toUtf8() + "\">\n<META NAME=\"qvDownload\" CONTENT=\"" + download
           + "\">\n<META NAME=\"qvClientSideName\" CONTENT=\"tool.exe\">\n</HEAD></HTML>\n";
}

// tool.exe (1.0.0.5) with tool.exe.pub, and tool-1.0.7.exe (1.0.0.7) with its signature.
struct Release
{
    bool make()
    {
        const QString script = QStringLiteral(PE_FIXTURE_SCRIPT);
        // The key has to exist before the signing; -W leaves it without a password, so nothing
        // waits for input.
        if (!dir.isValid()
            || !run("bash", {script, "x86_64", "version", "1.0.0.5", path("tool.exe")})
            || !run("bash", {script, "x86_64", "version", "1.0.0.7", path("tool-1.0.7.exe")})
            || !run("minisign", {"-G", "-W", "-p", path("tool.exe.pub"), "-s", path("k.key")})
            || !run("minisign", {"-S", "-s", path("k.key"), "-m", path("tool-1.0.7.exe")}))
            return false;
        file = testsupport::readAll(path("tool-1.0.7.exe"));
        signature = testsupport::readAll(path("tool-1.0.7.exe.minisig"));
        return !file.isEmpty() && !signature.isEmpty();
    }
    QString path(const QString &name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    QByteArray file;
    QByteArray signature;
};

} // namespace checktest
