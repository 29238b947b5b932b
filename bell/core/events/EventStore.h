#pragma once

#include "core/events/Event.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

namespace bell {

// Events and their times: OLAYLAR and OLAY_ZAMANLARI. An event without times is off.
class EventStore
{
    Q_DECLARE_TR_FUNCTIONS(bell::EventStore)

public:
    explicit EventStore(const QSqlDatabase &db);

    // Every event by name, with its times. A row another tool wrote that breaks the rules (its
    // steps or a time) is left out and named in skipped().
    bool load(QList<Event> &events);
    const QStringList &skipped() const { return m_skipped; }

    // Adds an event (ref 0, which it then gets) or changes one's name, kind and steps; its times
    // stay. The steps are checked, and a name another event has is refused.
    bool save(Event &event);
    bool remove(qint64 ref);
    // Replaces the event's times; a time that stays keeps its last play (SONCALMA).
    bool setTimes(qint64 eventRef, const QList<EventTime> &times);
    // A ready event turned on at its suggested times; refused for one without them.
    bool turnOn(qint64 eventRef);
    bool turnOff(qint64 eventRef) { return setTimes(eventRef, {}); }
    // The time's last play, once per window as SAATLER's SONCALMA.
    bool stamp(qint64 timeRef, const QDateTime &when);
    // Every time's last play by its REF; times never played are left out.
    bool lastPlays(QHash<qint64, QDateTime> &plays);
    // Whether the last call failed because another program holds a lock on the file.
    bool wasLocked() const;

    // A school schedule file's events, inside the caller's transaction: each put in place by
    // name (its steps and times), and every other event turned off, so that what plays is what
    // the school published. Times that stay keep their SONCALMA.
    bool replaceFromSchool(const QList<Event> &events);

    QString errorString() const;

private:
    bool fail(const QString &format, const QSqlError &error);
    bool fail(const QString &why);
    bool findByName(const QString &name, qint64 &ref);
    bool writeTimes(qint64 eventRef, const QList<EventTime> &times);

    QSqlDatabase m_db;
    QString m_error;
    QStringList m_skipped;
    bool m_locked = false;
};

} // namespace bell
