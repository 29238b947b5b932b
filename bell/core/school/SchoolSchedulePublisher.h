#pragma once

#include "core/calendar/DistrictCalendar.h"
#include "core/school/SchoolSchedule.h"

#include "minisign/SecretKey.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QString>

namespace bell {

// The school administrator's side: the school's signing key in the data folder, and the schedule
// written with its minisign signature (<file>.minisig, prehashed) for the other PCs to follow.
// A district office's Belvane publishes its calendar the same way, with a key of its own.
// The secret key never leaves its file (mode 0600); only the public key is shown.
class SchoolSchedulePublisher
{
    Q_DECLARE_TR_FUNCTIONS(bell::SchoolSchedulePublisher)

public:
    // minisign's own format, so the administrator can also sign with the minisign tool.
    static const char *const SecretKeyFileName;
    static const char *const DistrictKeyFileName;

    // Whose key signs: the school's schedule, or the district's calendar.
    enum class Owner { School, District };

    explicit SchoolSchedulePublisher(const QString &dataFolder, Owner owner = Owner::School);

    QString secretKeyPath() const;
    bool hasKey() const;
    // Reads the school's key from its file.
    bool loadKey();
    // A new key in memory only: its public key can be shown before the user agrees to it.
    bool makeKey();
    // Writes the key made by makeKey() into the data folder, never over a key file that exists.
    bool saveKey();
    // Reads the school's key, making and saving one first when the data folder has none; for
    // scripts and tests, where no one is asked.
    bool loadOrCreateKey();
    // The base64 line of the public key (RW...), as the following PCs take it. Empty until a
    // key is loaded or made.
    QString publicKeyLine() const;

    // The revision a file published now gets: higher than the one already in the file at path,
    // and otherwise the seconds since 1970 (UTC), so that revisions keep rising across PCs.
    static qint64 nextRevision(const QString &path, const QDateTime &now);
    static qint64 nextCalendarRevision(const QString &path, const QDateTime &now);

    // Writes the schedule and its signature, each through a temporary file; the revision is
    // set here. The key must be loaded.
    bool publish(SchoolSchedule schedule, const QString &path, const QDateTime &now,
                 qint64 *revision = nullptr);

    // The district's calendar, as publish() writes a schedule.
    bool publishCalendar(DistrictCalendar calendar, const QString &path, const QDateTime &now,
                         qint64 *revision = nullptr);

    QString errorString() const { return m_error; }

private:
    bool fail(const QString &why);
    bool publishSigned(const QByteArray &bytes, qint64 revision, const QString &path,
                       const QDateTime &now);
    // The key's texts name its owner.
    QString keyText(const char *school, const char *district) const;

    Owner m_owner;

    QString m_dataFolder;
    minisign::SecretKey m_key;
    bool m_loaded = false; // read from or saved to its file
    bool m_made = false;   // made, not yet saved
    QString m_error;
};

} // namespace bell
