#pragma once

#include "core/school/SchoolSchedule.h"
#include "core/school/SchoolScheduleSettings.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace bell {

// What SchoolScheduleFollower follows: the school's schedule file or the district's calendar.
// The follower fetches, caps, verifies the signature, keeps the revision from going back and
// tells each reason once, the same way for both; a source says where its settings are, how it
// is named in the follower's sentences, and what taking a verified file means.
class FollowedSource
{
public:
    // The source's name in the follower's sentences.
    struct Nouns
    {
        QString subject;    // "Okul çizelgesi"
        QString genitive;   // "Okul çizelgesinin"
        QString server;     // "Okul sunucusuna"
        QString serverFrom; // "okul sunucusundan"
    };

    virtual ~FollowedSource() = default;

    virtual const SchoolScheduleSettingsStore::Keys &keys() const = 0;
    // How the journal names it ("school schedule").
    virtual QString logName() const = 0;
    virtual Nouns nouns() const = 0;
    virtual qsizetype maxSize() const = 0;
    // The verified file taken last, kept in the data folder under this name.
    virtual QString keptFileName() const = 0;
    // Whether the signature is kept beside it, so the file is verified again when read back.
    virtual bool keepsSignature() const { return false; }

    // Reads verified bytes: the revision and the publisher's name, or false with the reason.
    virtual bool read(const QByteArray &file, qint64 &revision, QString &name, QString &error) = 0;
    // The sounds the file read last names by plain name and SHA-256: fetched from beside the
    // file, checked and kept in the data folder before it is taken, or the revision is refused.
    virtual QList<SchoolSchedule::SoundFile> pendingSounds() const { return {}; }
    // Once its sounds are kept: the file read last made to name them by their kept paths.
    virtual void localizeSounds(const QString &dataFolder) { Q_UNUSED(dataFolder) }
    // Puts the file read last in force; summary says what changed, for the history row.
    virtual bool take(QString &summary, QString &error) = 0;
    // The file read last is the revision in force already (a fetch that found it current, or the
    // kept file read back at start).
    virtual void current() {}
    // Following ended: nothing of the source is in force any more.
    virtual void stopped() {}
    // The sentence of the history row for a revision taken.
    virtual QString takenText(qint64 revision) const = 0;
};

} // namespace bell
