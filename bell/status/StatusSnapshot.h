#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace bell {

// What one bell PC tells about itself on its status endpoint, gathered by the session at each
// status update and served as it is: a request never reads belvane.db or waits on anything.
struct StatusSnapshot
{
    QString name;                // DURUM_ADI, or the host name
    QString version;             // the program's release version
    qint64 revision = 0;         // OKUL_CIZELGESI_REVIZYON; 0: none applied
    QDateTime revisionAppliedAt; // invalid: never
    QString followedAddress;     // without user or password; empty: not following
    QDateTime lastBellTime;      // the day's last scheduled bell row; invalid: none today
    QString lastBellResult;      // its stored code: CALDI, YEDEK, HATA, KACIRILDI
    int rangToday = 0;
    int fallbackToday = 0; // rang the bundled bell of its type instead (YEDEK)
    int failedToday = 0;
    int missedToday = 0;
    QDateTime nextBell; // invalid: none left today, paused or a holiday
    bool outputOk = false;
    QString outputProblem; // why not, in Turkish
    bool filesOk = false;  // today's bell files passed the ahead-check
    QString filesProblem;
    std::optional<qint64> clockOffsetSecs; // this PC minus the school server; empty: never seen
    QDateTime clockCheckedAt;
    qint64 uptimeSecs = 0;
    QDateTime takenAt; // when the session gathered it
};

} // namespace bell
