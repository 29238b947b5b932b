#pragma once

#include "core/events/Event.h"

#include <QCoreApplication>
#include <QString>

namespace bell {

// An event as the Etkinlikler window lists it: its kind, its times and its steps in words.
class EventWords
{
    Q_DECLARE_TR_FUNCTIONS(bell::EventWords)

public:
    // "Tören", "Tatbikat", "Anons"; the stored kind itself for one not known.
    static QString kind(const QString &kind);
    // "Pazartesi ilk zilden 10 dk önce", "Her yıl 10 Kasım 09:05", "Her gün 12:30".
    static QString time(const EventTime &time);
    // Every time of the event joined, or "Kapalı" for an event without times.
    static QString times(const Event &event);
    // "Dosya", "Sinyal", "Sessizlik", "Metin".
    static QString stepType(EventStep::Type type);
    // What the step plays: the file's name (or that none is chosen), the signal, the text.
    static QString stepDetail(const EventStep &step);
    // "120 sn", "sonuna kadar" for a file played whole; empty for a spoken text.
    static QString stepLength(const EventStep &step);
    // A bundled signal's name as the user reads it: "siren" is "Siren", "uyari" "Uyarı".
    static QString toneName(const QString &tone);

private:
    static QString clock(const QTime &time);
    static QString offset(int seconds);
    static QString date(const QString &dateText);
};

} // namespace bell
