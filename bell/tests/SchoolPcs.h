#pragma once

// Real Belvanes of one school, each in a data folder of its own with its status endpoint on a
// free port, following one schedule server on loopback, as the bell PCs of a school do.

#include "BelvaneProcess.h"
#include "ProgramFiles.h"
#include "core/store/BellDatabase.h"

#include <QFile>
#include <QHostAddress>
#include <QSqlQuery>
#include <QStringList>
#include <QTcpServer>
#include <QTemporaryDir>

#include <memory>

namespace belltest {

// A port nobody listens on now; the program takes it a moment later.
inline quint16 freePort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::Any, 0))
        return 0;
    return probe.serverPort();
}

// Resident memory of a process in KiB, from /proc; 0 when it cannot be read.
inline qint64 residentKiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return 0;
}

struct BellPc
{
    QTemporaryDir folder;
    std::unique_ptr<BelvaneProcess> program;
    quint16 port = 0;
    QString name;

    QString dbPath() const
    {
        return folder.filePath(QString::fromLatin1(bell::BellDatabase::FileName));
    }
    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(port); }
    QStringList query(const QString &statement) const
    {
        return ProgramDatabase(dbPath()).column(statement);
    }
    QString revision() const
    {
        return query("SELECT DEGER FROM AYARLAR WHERE ANAHTAR = 'OKUL_CIZELGESI_REVIZYON'")
            .value(0);
    }
    // belvane.db as the school's IT sets it up: following the school's address with its key,
    // the status endpoint on a port, the PC's name.
    bool prepare(const QString &scheduleAddress, const QString &publicKey, const QString &pcName)
    {
        name = pcName;
        port = freePort();
        if (!folder.isValid() || port == 0 || !prepareProgramFolder(folder.path()))
            return false;
        ProgramDatabase db(dbPath());
        QSqlQuery query(db.db());
        if (!query.prepare("INSERT INTO AYARLAR (ANAHTAR, DEGER) VALUES "
                           "('OKUL_CIZELGESI_ADRESI', ?), ('OKUL_CIZELGESI_ANAHTARI', ?), "
                           "('DURUM_PORTU', ?), ('DURUM_ADI', ?)"))
            return false;
        query.addBindValue(scheduleAddress);
        query.addBindValue(publicKey);
        query.addBindValue(QString::number(port));
        query.addBindValue(name);
        return query.exec();
    }
    bool start()
    {
        program = std::make_unique<BelvaneProcess>(folder.path());
        return program->start({"--data-dir", folder.path(), "--minimized"});
    }
    void stop()
    {
        if (program)
            program->kill();
        program.reset();
    }
};

} // namespace belltest
