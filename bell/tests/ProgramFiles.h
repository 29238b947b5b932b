#pragma once

// What a test of the real program puts beside it and reads back: a bell sound file, a
// belvane.db to start from, and its own short-lived connection to the program's belvane.db.

#include "core/store/BellDatabase.h"

#include <QByteArray>
#include <QDataStream>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QVariant>

namespace belltest {

// A short bell: half a second of silence as 16-bit mono WAV.
inline bool writeSilentBellFile(const QString &path)
{
    constexpr quint32 Rate = 8000;
    constexpr quint32 Bytes = Rate; // 0.5 s of 16-bit samples
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + Bytes);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << Rate << quint32(Rate * 2) << quint16(2)
        << quint16(16);
    out.writeRawData("data", 4);
    out << Bytes;
    out.writeRawData(QByteArray(Bytes, '\0').constData(), Bytes);
    return out.status() == QDataStream::Ok;
}

// A belvane.db with every table in the folder, ringing on at the start, each bell type playing
// its file (the folder's zil.wav, a silent bell written here, unless given) for one second.
inline bool prepareProgramFolder(const QString &folder, QStringList files = {})
{
    const QDir dir(folder);
    if (!writeSilentBellFile(dir.filePath(QStringLiteral("zil.wav"))))
        return false;
    if (files.isEmpty())
        files = QStringList(3, dir.filePath(QStringLiteral("zil.wav")));
    bell::BellDatabase prepare(QUuid::createUuid().toString());
    if (!prepare.open(dir.filePath(QString::fromLatin1(bell::BellDatabase::FileName)))
        || !prepare.createMissingTables(bell::BellDatabase::Tables::All))
        return false;
    QSqlQuery param(prepare.database());
    if (!param.prepare(QStringLiteral("INSERT INTO PARAM (FILE1, FILE2, FILE3, ACILISTABASLA, "
                                      "CALMASURESI1, CALMASURESI2, CALMASURESI3) VALUES (?, ?, ?, "
                                      "1, 1, 1, 1)")))
        return false;
    for (const QString &file : std::as_const(files))
        param.addBindValue(file);
    return param.exec();
}

// The test's own connection to a program's belvane.db, open only while the test looks, so it
// never holds the file while the program writes.
class ProgramDatabase
{
public:
    explicit ProgramDatabase(const QString &path)
        : m_name(QUuid::createUuid().toString())
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        db.open();
    }
    ~ProgramDatabase() { QSqlDatabase::removeDatabase(m_name); }
    ProgramDatabase(const ProgramDatabase &) = delete;
    ProgramDatabase &operator=(const ProgramDatabase &) = delete;

    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }
    // The first value of the statement's first row; invalid when there is none.
    QVariant scalar(const QString &statement) const
    {
        QSqlQuery query(db());
        if (!query.exec(statement) || !query.next()) {
            qWarning() << statement << query.lastError().text();
            return {};
        }
        return query.value(0);
    }
    // The first value of every row.
    QStringList column(const QString &statement) const
    {
        QStringList values;
        QSqlQuery query(db());
        if (!query.exec(statement))
            qWarning() << statement << query.lastError().text();
        while (query.next())
            values << query.value(0).toString();
        return values;
    }

private:
    QString m_name;
};

} // namespace belltest
