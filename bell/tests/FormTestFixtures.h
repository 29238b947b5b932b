#pragma once

// What the window tests hand to TForm1 in place of the system clock and the sound card, and a
// helper that answers the window's message boxes.

#include "Clock.h"
#include "MediaDevice.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

namespace formtest {

// The first value of a query on the database file, read through a connection of its own so the
// window's connection is left alone; invalid when the query fails or returns no row.
inline QVariant queryValue(const QString &databaseFile, const QString &statement)
{
    const QString name = QUuid::createUuid().toString();
    QVariant value;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(databaseFile);
        QSqlQuery query(db);
        if (db.open() && query.exec(statement) && query.next())
            value = query.value(0);
    }
    QSqlDatabase::removeDatabase(name);
    return value;
}

class DrivenClock final : public bell::Clock
{
public:
    QDateTime now() const override { return m_now; }
    void set(const QDateTime &now) { m_now = now; }

private:
    QDateTime m_now;
};

// What the bell player asked of its device.
struct DeviceLog
{
    QStringList opened;
    QList<QPair<qint64, qint64>> played;
    int stops = 0;
    bool playing = false;
    QString refuse; // an open of this file fails
};

class FakeDevice final : public bell::MediaDevice
{
public:
    explicit FakeDevice(std::shared_ptr<DeviceLog> log) : m_log(std::move(log)) {}
    void close() override { m_log->playing = false; }
    bool open(const QString &fileName) override
    {
        if (fileName.isEmpty() || fileName == m_log->refuse)
            return false;
        m_log->opened << fileName;
        return true;
    }
    QString errorString() const override { return QStringLiteral("Kaynak bulunamadı."); }
    void play(qint64 fromMs, qint64 toMs) override
    {
        m_log->played.append({fromMs, toMs});
        m_log->playing = true;
    }
    bool isPlaying() const override { return m_log->playing; }
    void stop() override
    {
        ++m_log->stops;
        m_log->playing = false;
    }

private:
    std::shared_ptr<DeviceLog> m_log;
};

// Answers every message box the window opens, and remembers what it said.
class MessageBoxes : public QObject
{
public:
    MessageBoxes()
    {
        connect(&m_poll, &QTimer::timeout, this, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                texts << box->text();
                if (whileShown)
                    whileShown();
                if (QAbstractButton *button = box->defaultButton())
                    button->click();
                else
                    box->accept();
            }
        });
        m_poll.start(5);
    }
    QStringList texts;
    std::function<void()> whileShown;

private:
    QTimer m_poll;
};

} // namespace formtest
