#pragma once

#include <QDateTime>
#include <QString>
#include <QTime>

#include <optional>

namespace bell {

// The outcome of one ring attempt, stored in ZIL_GECMISI.SONUC.
enum class RingResult {
    Rang,     // CALDI: a scheduled bell played
    Failed,   // HATA: it could not play; the message says why
    Skipped,  // ATLANDI: a holiday kept it silent
    Test,     // DENEME: a test ring that played
    Schedule, // CIZELGE: a school schedule file was taken or refused; the message says which
    Missed,   // KACIRILDI: its window passed with no ring attempt; the message says why
    Fallback, // YEDEK: its file could not be played; the bundled bell of its type rang instead
    Stopped,  // DURDURULDU: stopped by hand; the message says after how long
};

// The stored code of a result, and the word that the history shows for a stored code in the
// user's language (an unknown code from another tool is shown as it is).
QString ringResultCode(RingResult result);
QString ringResultText(const QString &code);

// One row of the ring history.
struct RingRecord
{
    QDateTime time;
    std::optional<qint64> scheduleRef; // the SAATLER row; none for a test ring or a plan's bell
    int weekday = 0;                   // 0: none
    QTime bellTime;                    // invalid: none
    int bellType = 0;                  // 0: none
    QString file;
    RingResult result = RingResult::Rang;
    QString message;
};

} // namespace bell
