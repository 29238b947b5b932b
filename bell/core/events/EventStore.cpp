/*
 * Reads and writes events and their times through SQL queries on one connection. Failures come
 * back as false, with the reason left in m_error by fail(). The rules themselves sit in EventSteps
 * and EventTimes: load() uses them to leave rows out, save() and setTimes() to refuse before
 * writing. remove() and setTimes() open a transaction of their own, while save() and writeTimes()
 * open none, which is why replaceFromSchool() can use those two inside its caller's transaction.
 */
#include "core/events/EventStore.h"

#include "core/Log.h"
#include "core/events/EventSteps.h"
#include "core/events/EventTimes.h"
#include "core/events/ReadyEvents.h"
#include "core/store/DateTimeValue.h"
#include "core/store/SqlCommit.h"
#include "core/store/SqlErrorText.h"
#include "core/store/SqlLock.h"

#include <QHash>
#include <QSqlQuery>
#include <QVariant>

namespace bell {

namespace {

QVariant nullable(const std::optional<int> &value)
{
    return value ? QVariant(*value) : QVariant(QMetaType(QMetaType::Int));
}

// Empty text is stored as NULL, and toString() turns that NULL back into empty text, so
// writeTimes() can compare stored and wanted times.
QVariant nullable(const QString &text)
{
    return text.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text);
}

// NULL means the field is absent. A value that is no number becomes 0 instead: a GUN of 'abc'
// gives weekday 0, which EventTimes::check() refuses, where an absent weekday could have passed as
// a time for every day.
std::optional<int> optionalInt(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    bool ok = false;
    const int number = value.toInt(&ok);
    return ok ? std::optional<int>(number) : std::optional<int>(0);
}

} // namespace

EventStore::EventStore(const QSqlDatabase &db)
    : m_db(db)
{
}

QString EventStore::errorString() const
{
    return m_error;
}

// The format needs a %1 for the database's error text. The result is false so that callers can end
// with "return fail(...)".
bool EventStore::fail(const QString &format, const QSqlError &error)
{
    m_locked = isLockError(error);
    m_error = format.arg(sqlErrorText(error));
    return false;
}

bool EventStore::fail(const QString &why)
{
    m_locked = false;
    m_error = why;
    return false;
}

// The first pass reads the events, the second hands the times to them. A row that breaks a rule is
// skipped and reading goes on, but a failed query ends the call; events may then hold events still
// without times, which must not be taken for events that are off.
bool EventStore::load(QList<Event> &events)
{
    m_error.clear();
    m_skipped.clear();
    events.clear();
    QSqlQuery query(m_db);
    if (!query.exec(QStringLiteral("SELECT REF, AD, TUR, ADIMLAR FROM OLAYLAR ORDER BY AD, REF")))
        return fail(tr("Etkinlikler okunamadı: %1"), query.lastError());
    // Positions in the list, not pointers, because append() may move the elements.
    QHash<qint64, qsizetype> byRef;
    while (query.next()) {
        Event event;
        event.ref = query.value(0).toLongLong();
        event.name = query.value(1).toString();
        event.kind = query.value(2).toString();
        const bool knownKind = event.kind == Event::KindCeremony || event.kind == Event::KindDrill
                               || event.kind == Event::KindAnnouncement;
        const auto why =
            knownKind ? EventSteps::readStored(query.value(3).toString(), event.steps)
                      : std::optional<QString>(tr("\"%1\" bilinen bir tür değil.").arg(event.kind));
        if (why) {
            m_skipped << tr("%1 etkinliği: %2").arg(event.name, *why);
            continue;
        }
        byRef.insert(event.ref, events.size());
        events.append(event);
    }
    // next() also returns false when reading breaks off, so without this check a half-read table
    // would pass for a whole one.
    if (query.lastError().isValid())
        return fail(tr("Etkinlikler okunamadı: %1"), query.lastError());

    QSqlQuery times(m_db);
    if (!times.exec(QStringLiteral("SELECT REF, OLAY_REF, GUN, TARIH, SAAT, GORE, KAYMA, TIP "
                                   "FROM OLAY_ZAMANLARI ORDER BY OLAY_REF, REF")))
        return fail(tr("Etkinliklerin zamanları okunamadı: %1"), times.lastError());
    while (times.next()) {
        const auto owner = byRef.constFind(times.value(1).toLongLong());
        if (owner == byRef.cend())
            continue;
        Event &event = events[*owner];
        EventTime time;
        time.ref = times.value(0).toLongLong();
        time.weekday = optionalInt(times.value(2));
        time.date = times.value(3).toString();
        if (!times.value(4).isNull()) {
            const auto parsed = parseStoredTime(times.value(4).toString());
            // Kept as an invalid time, not as an absent one, so that check() refuses the row. Left
            // absent, a row that also has a GORE could pass as a plain bell time.
            time.time = parsed ? *parsed : QTime();
        }
        time.relativeTo = times.value(5).toString();
        time.offsetSeconds = times.value(6).toInt();
        time.bellType = optionalInt(times.value(7));
        if (const auto why = EventTimes::check(time)) {
            m_skipped << tr("%1 etkinliğinin %2 numaralı zamanı: %3")
                             .arg(event.name)
                             .arg(time.ref)
                             .arg(*why);
            continue;
        }
        event.times.append(time);
    }
    if (times.lastError().isValid())
        return fail(tr("Etkinliklerin zamanları okunamadı: %1"), times.lastError());
    for (const QString &skipped : std::as_const(m_skipped))
        qCWarning(lcDatabase).noquote() << "event row left out:" << skipped;
    return true;
}

// True means the query ran, not that the name was found: ref is 0 when no event has it.
bool EventStore::findByName(const QString &name, qint64 &ref)
{
    ref = 0;
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("SELECT REF FROM OLAYLAR WHERE AD = ?"));
    query.addBindValue(name);
    if (!query.exec())
        return fail(tr("Etkinlikler okunamadı: %1"), query.lastError());
    if (query.next())
        ref = query.value(0).toLongLong();
    return true;
}

// The checks come before the write, so a refused event leaves its row as it was. The caller's
// event changes too: its name is trimmed, and a new one receives its REF, which
// replaceFromSchool() needs for the times.
bool EventStore::save(Event &event)
{
    m_error.clear();
    event.name = event.name.trimmed();
    if (event.name.isEmpty())
        return fail(tr("Etkinliğin bir adı olmalı."));
    if (event.kind != Event::KindCeremony && event.kind != Event::KindDrill
        && event.kind != Event::KindAnnouncement)
        return fail(tr("Etkinliğin türü TOREN, TATBIKAT ya da ANONS olmalı."));
    if (const auto why = EventSteps::check(event.steps))
        return fail(tr("%1 etkinliği kaydedilmedi: %2").arg(event.name, *why));
    qint64 other = 0;
    if (!findByName(event.name, other))
        return false;
    // An event may keep its own name: if REF 5 has it, saving event 5 passes, while a new event
    // (0) or event 7 is refused.
    if (other && other != event.ref)
        return fail(tr("\"%1\" adında başka bir etkinlik var.").arg(event.name));
    QSqlQuery query(m_db);
    if (event.ref)
        query.prepare(
            QStringLiteral("UPDATE OLAYLAR SET AD = ?, TUR = ?, ADIMLAR = ? WHERE REF = ?"));
    else
        query.prepare(QStringLiteral("INSERT INTO OLAYLAR (AD, TUR, ADIMLAR) VALUES (?, ?, ?)"));
    query.addBindValue(event.name);
    query.addBindValue(event.kind);
    query.addBindValue(EventSteps::toStored(event.steps));
    // Values are bound in the order of the placeholders, and only the UPDATE has a fourth one, for
    // the REF.
    if (event.ref)
        query.addBindValue(event.ref);
    if (!query.exec())
        return fail(tr("Etkinlik kaydedilemedi: %1"), query.lastError());
    if (!event.ref)
        event.ref = query.lastInsertId().toLongLong();
    return true;
}

// Both deletes take effect or neither does. The times go first, so no time row is left pointing at
// a deleted event in between.
bool EventStore::remove(qint64 ref)
{
    m_error.clear();
    if (!m_db.transaction())
        return fail(tr("Etkinlik silinemedi: %1"), m_db.lastError());
    QSqlQuery query(m_db);
    bool ok = query.prepare(QStringLiteral("DELETE FROM OLAY_ZAMANLARI WHERE OLAY_REF = ?"));
    query.addBindValue(ref);
    ok = ok && query.exec();
    QSqlQuery event(m_db);
    ok = ok && event.prepare(QStringLiteral("DELETE FROM OLAYLAR WHERE REF = ?"));
    event.addBindValue(ref);
    ok = ok && event.exec();
    if (!ok) {
        // Taken before the rollback, from the first delete if that one failed, otherwise from the
        // second.
        const QSqlError error = query.lastError().isValid() ? query.lastError() : event.lastError();
        m_db.rollback();
        return fail(tr("Etkinlik silinemedi: %1"), error);
    }
    if (const auto why = commitOrRollBack(m_db))
        return fail(tr("Etkinlik silinemedi: %1").arg(*why));
    return true;
}

// The whole list is checked before the transaction opens, so one bad time refuses them all and
// nothing changes. An empty list is valid and removes the event's times, which is how turnOff()
// works.
bool EventStore::setTimes(qint64 eventRef, const QList<EventTime> &times)
{
    m_error.clear();
    for (const EventTime &time : times) {
        if (const auto why = EventTimes::check(time))
            return fail(tr("Etkinliğin zamanları kaydedilmedi: %1").arg(*why));
    }
    if (!m_db.transaction())
        return fail(tr("Etkinliğin zamanları kaydedilemedi: %1"), m_db.lastError());
    if (!writeTimes(eventRef, times)) {
        m_db.rollback();
        return false;
    }
    if (const auto why = commitOrRollBack(m_db))
        return fail(tr("Etkinliğin zamanları kaydedilemedi: %1").arg(*why));
    return true;
}

// Rows whose time stays are left as they are, SONCALMA and all, so an event inside its window
// is never played again; the others are deleted or added.
bool EventStore::writeTimes(qint64 eventRef, const QList<EventTime> &times)
{
    QSqlQuery existing(m_db);
    existing.prepare(QStringLiteral(
        "SELECT REF, GUN, TARIH, SAAT, GORE, KAYMA, TIP FROM OLAY_ZAMANLARI WHERE OLAY_REF = ?"));
    existing.addBindValue(eventRef);
    if (!existing.exec())
        return fail(tr("Etkinliğin zamanları okunamadı: %1"), existing.lastError());
    // Starts as the full wanted list and shrinks to what is not stored yet. With A and B stored
    // and B and C wanted, B is struck off, A goes to toDelete and C is left to insert.
    QList<EventTime> toAdd = times;
    QList<qint64> toDelete;
    while (existing.next()) {
        EventTime stored;
        stored.weekday = optionalInt(existing.value(1));
        stored.date = existing.value(2).toString();
        if (!existing.value(3).isNull())
            stored.time = parseStoredTime(existing.value(3).toString()).value_or(QTime());
        stored.relativeTo = existing.value(4).toString();
        stored.offsetSeconds = existing.value(5).toInt();
        stored.bellType = optionalInt(existing.value(6));
        const auto same = std::find_if(toAdd.begin(), toAdd.end(), [&](const EventTime &time) {
            return time.sameWhen(stored);
        });
        // Striking off one entry per stored row pairs them one to one: of two equal stored rows
        // with one wanted, the second finds no partner and is deleted.
        if (same != toAdd.end())
            toAdd.erase(same);
        else
            toDelete << existing.value(0).toLongLong();
    }
    for (const qint64 ref : std::as_const(toDelete)) {
        QSqlQuery query(m_db);
        query.prepare(QStringLiteral("DELETE FROM OLAY_ZAMANLARI WHERE REF = ?"));
        query.addBindValue(ref);
        if (!query.exec())
            return fail(tr("Etkinliğin zamanları kaydedilemedi: %1"), query.lastError());
    }
    for (const EventTime &time : std::as_const(toAdd)) {
        QSqlQuery query(m_db);
        query.prepare(
            QStringLiteral("INSERT INTO OLAY_ZAMANLARI (OLAY_REF, GUN, TARIH, SAAT, GORE, "
                           "KAYMA, TIP) VALUES (?, ?, ?, ?, ?, ?, ?)"));
        query.addBindValue(eventRef);
        query.addBindValue(nullable(time.weekday));
        query.addBindValue(nullable(time.date));
        query.addBindValue(time.time ? QVariant(formatStoredTime(*time.time))
                                     : QVariant(QMetaType(QMetaType::QString)));
        query.addBindValue(nullable(time.relativeTo));
        // KAYMA is NULL for a time of day, but a number, 0 included, for a time that goes by a
        // bell.
        query.addBindValue(time.relativeTo.isEmpty() ? QVariant(QMetaType(QMetaType::Int))
                                                     : QVariant(time.offsetSeconds));
        query.addBindValue(nullable(time.bellType));
        if (!query.exec())
            return fail(tr("Etkinliğin zamanları kaydedilemedi: %1"), query.lastError());
    }
    return true;
}

// The suggestion is looked up by the stored name, not by the REF. An empty one must be refused
// here, because setTimes() would take it as turning the event off.
bool EventStore::turnOn(qint64 eventRef)
{
    m_error.clear();
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("SELECT AD FROM OLAYLAR WHERE REF = ?"));
    query.addBindValue(eventRef);
    if (!query.exec())
        return fail(tr("Etkinlikler okunamadı: %1"), query.lastError());
    if (!query.next())
        return fail(tr("Etkinlik bulunamadı."));
    const QString name = query.value(0).toString();
    const QList<EventTime> suggested = ReadyEvents::suggestedTimes(name);
    if (suggested.isEmpty())
        return fail(tr("%1 etkinliğinin önerilen bir zamanı yok; zamanını siz giriniz.").arg(name));
    return setTimes(eventRef, suggested);
}

bool EventStore::stamp(qint64 timeRef, const QDateTime &when)
{
    m_error.clear();
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("UPDATE OLAY_ZAMANLARI SET SONCALMA = ? WHERE REF = ?"));
    query.addBindValue(formatStoredDateTime(when));
    query.addBindValue(timeRef);
    if (!query.exec())
        return fail(tr("Etkinliğin son çalma zamanı kaydedilemedi: %1"), query.lastError());
    return true;
}

bool EventStore::lastPlays(QHash<qint64, QDateTime> &plays)
{
    m_error.clear();
    m_locked = false;
    plays.clear();
    QSqlQuery query(m_db);
    if (!query.exec(
            QStringLiteral("SELECT REF, SONCALMA FROM OLAY_ZAMANLARI WHERE SONCALMA IS NOT NULL")))
        return fail(tr("Etkinliklerin zamanları okunamadı: %1"), query.lastError());
    while (query.next()) {
        // A SONCALMA that does not parse is left out, just like a time that never played.
        if (const auto when = parseStoredDateTime(query.value(1).toString()))
            plays.insert(query.value(0).toLongLong(), *when);
    }
    if (query.lastError().isValid())
        return fail(tr("Etkinliklerin zamanları okunamadı: %1"), query.lastError());
    return true;
}

// Ask right after a call has returned false: a save() that succeeds, for instance, does not reset
// the flag.
bool EventStore::wasLocked() const
{
    return m_locked;
}

// Nothing is rolled back here: on false, events handled earlier in the loop are already changed,
// so undoing them is up to the caller. With A and B stored and B and C published, B is updated, C
// is added, and A keeps its row and steps but loses its times.
bool EventStore::replaceFromSchool(const QList<Event> &events)
{
    m_error.clear();
    QSqlQuery all(m_db);
    if (!all.exec(QStringLiteral("SELECT REF, AD FROM OLAYLAR")))
        return fail(tr("Etkinlikler okunamadı: %1"), all.lastError());
    QHash<QString, qint64> byName;
    while (all.next())
        byName.insert(all.value(1).toString(), all.value(0).toLongLong());
    for (const Event &published : events) {
        Event event = published;
        // A name not stored yet gives 0, which makes save() insert the event.
        event.ref = byName.value(event.name);
        if (!save(event))
            return false;
        if (!writeTimes(event.ref, event.times))
            return false;
        byName.remove(event.name);
    }
    for (const qint64 ref : std::as_const(byName)) {
        if (!writeTimes(ref, {}))
            return false;
    }
    return true;
}

} // namespace bell
