#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// Real program files and keys made at test time with the project's scripts and minisign.
namespace fixtures {

// A resource-only PE file: kind "version" (of version a.b.c.d), "noversion" or "noresource".
inline bool makePe(const QString &kind, const QString &version, const QString &out)
{
    QProcess p;
    p.start(QStringLiteral("bash"),
            {QStringLiteral(PE_FIXTURE_SCRIPT), QStringLiteral("x86_64"), kind, version, out});
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

inline bool run(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.setStandardInputFile(QProcess::nullDevice());
    p.start(program, arguments);
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// A minisign key pair without a password.
inline bool makeKeys(const QString &publicKey, const QString &secretKey)
{
    return run(QStringLiteral("minisign"),
               {QStringLiteral("-G"), QStringLiteral("-W"), QStringLiteral("-f"),
                QStringLiteral("-p"), publicKey, QStringLiteral("-s"), secretKey});
}

// Signs file into file.minisig.
inline bool sign(const QString &file, const QString &secretKey)
{
    return run(QStringLiteral("minisign"),
               {QStringLiteral("-S"), QStringLiteral("-s"), secretKey, QStringLiteral("-m"), file});
}

} // namespace fixtures
