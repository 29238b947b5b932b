#pragma once

// What the window tests hand to TForm1 in place of the system clock and the sound card, and
// helpers that read and answer the window's message boxes.

#include "TestDoubles.h"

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

using belltest::DeviceLog;
using belltest::DrivenClock;
using belltest::FakeDevice;

// The texts of the message boxes on the screen that leave the window usable (a tick's errors).
inline QStringList shownMessages()
{
    QStringList texts;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *box = qobject_cast<QMessageBox *>(widget);
        if (box && box->isVisible() && box->windowModality() == Qt::NonModal)
            texts << box->text();
    }
    return texts;
}

// Answers every message box the window opens with its default button, and remembers what it
// said.
class MessageBoxes : public QObject
{
public:
    MessageBoxes()
    {
        connect(&m_poll, &QTimer::timeout, this, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                if (declined.contains(box->text())) {
                    if (QAbstractButton *no = box->button(QMessageBox::No))
                        no->click();
                    else
                        box->reject();
                    return;
                }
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
    // Questions answered "Hayır" and not counted in texts.
    QStringList declined;

private:
    QTimer m_poll;
};

} // namespace formtest
