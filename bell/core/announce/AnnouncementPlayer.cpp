/*
 * Carries announcements from request to history record. Text given to speak() waits in m_rendering
 * until SpeechAhead reports its sound file, while playClip() starts with a file at hand; both then
 * go through play() to the sound desk and wait in m_playing under the ticket's id. The desk's
 * report brings them to end(), which writes the record and emits the outcome. A true result from
 * speak() or playClip() therefore means only that the request was taken up.
 */
#include "core/announce/AnnouncementPlayer.h"

#include "core/announce/SpeechAhead.h"
#include "core/ring/BellService.h"
#include "core/ring/Clock.h"
#include "core/store/DateTimeValue.h"

#include <QFileInfo>

namespace bell {

AnnouncementPlayer::AnnouncementPlayer(const Clock &clock, SpeechAhead &speech,
                                       BellService &service, QObject *parent)
    : QObject(parent)
    , m_clock(clock)
    , m_speech(speech)
    , m_service(service)
{
    connect(&m_speech, &SpeechAhead::renderedSoon, this, &AnnouncementPlayer::rendered);
}

// The old desk is disconnected first, so its later reports cannot be matched against ids given out
// by the new one.
void AnnouncementPlayer::setDesk(SoundDesk *desk)
{
    if (m_desk)
        disconnect(m_desk, nullptr, this, nullptr);
    m_desk = desk;
    if (m_desk)
        connect(m_desk, &SoundDesk::finished, this, &AnnouncementPlayer::deskFinished);
}

QString AnnouncementPlayer::label(const QString &what)
{
    return QStringLiteral("ANONS: ") + what;
}

// Whole seconds, rounded down: 12900 ms reads as 12.
QString AnnouncementPlayer::stoppedText(qint64 playedMs)
{
    return tr("%1 saniye sonra elle durduruldu.").arg(playedMs / 1000);
}

QString AnnouncementPlayer::cutText()
{
    return tr("Daha öncelikli bir ses (zil, tören ya da tatbikat) başladığı için yarıda kesildi.");
}

bool AnnouncementPlayer::speak(const QString &text, QString &why)
{
    // Runs of white space become one space and the ends are trimmed. The result is both sent for
    // rendering and kept as the request's text, because rendered() finds the request by comparing
    // the two.
    const QString spoken = text.simplified();
    if (spoken.isEmpty()) {
        why = tr("Okunacak bir metin yazınız.");
        return false;
    }
    if (!m_desk) {
        why = tr("Anons yapılamıyor: ses çıkışı yok.");
        return false;
    }
    // Queued before renderSoon(), so the request can already be found if the answer comes during
    // that call.
    m_rendering.append({spoken, {}, m_clock.now()});
    emit stateChanged(tr("Metin sese çevriliyor…"));
    m_speech.renderSoon(spoken);
    return true;
}

bool AnnouncementPlayer::playClip(const QString &path, QString &why)
{
    if (!m_desk) {
        why = tr("Anons yapılamıyor: ses çıkışı yok.");
        return false;
    }
    // A folder is refused as well as a missing file.
    if (!QFileInfo(path).isFile()) {
        why = tr("Ses dosyası bulunamadı: %1").arg(path);
        return false;
    }
    play({QFileInfo(path).fileName(), path, m_clock.now()});
    return true;
}

int AnnouncementPlayer::pending() const
{
    return int(m_rendering.size() + m_playing.size());
}

void AnnouncementPlayer::rendered(const QString &text, const QString &path, const QString &error)
{
    // Texts that SpeechAhead renders for others match nothing and are ignored. Where the same text
    // was asked for twice, the older request is taken and one signal settles one request.
    const auto it = std::find_if(m_rendering.begin(), m_rendering.end(),
                                 [&text](const Asked &asked) { return asked.what == text; });
    if (it == m_rendering.end())
        return;
    Asked asked = *it;
    m_rendering.erase(it);
    asked.file = path;
    if (!error.isEmpty()) {
        end(asked, RingResult::Failed, error);
        return;
    }
    play(asked);
}

void AnnouncementPlayer::play(const Asked &asked)
{
    // Checked again here because the desk may have been taken away while the text was being
    // rendered.
    if (!m_desk) {
        end(asked, RingResult::Failed, tr("Anons yapılamıyor: ses çıkışı yok."));
        return;
    }
    const SoundDesk::Ticket ticket = m_desk->play(
        SoundRequest{SoundKind::Announcement, label(asked.what), {SoundStep::ofFile(asked.file)}});
    // Every request is reported when it ends, a refused one too.
    m_playing.insert(ticket.id, asked);
    // Waiting is tested first, so a queued request shows the waiting text whatever accepted says.
    // A refused one emits nothing here; its message comes with the desk's report.
    if (ticket.waiting)
        emit stateChanged(tr("Çalan sesin bitmesi bekleniyor…"));
    else if (ticket.accepted)
        emit stateChanged(tr("Anons okunuyor…"));
}

void AnnouncementPlayer::deskFinished(const SoundDesk::Report &report)
{
    const auto it = m_playing.find(report.id);
    // The desk also reports sounds this player did not ask for, and their ids are not in
    // m_playing.
    if (it == m_playing.end())
        return;
    // Copied out, since erase() destroys the stored entry and end() still needs it.
    const Asked asked = *it;
    m_playing.erase(it);
    switch (report.outcome) {
    case SoundDesk::Outcome::Played:
        end(asked, RingResult::Rang, {});
        break;
    case SoundDesk::Outcome::Stopped:
        end(asked, RingResult::Stopped, stoppedText(report.playedMs));
        break;
    case SoundDesk::Outcome::Cut:
        end(asked, RingResult::Failed, cutText());
        break;
    case SoundDesk::Outcome::NotPlayedDrill:
    case SoundDesk::Outcome::Failed:
        end(asked, RingResult::Failed, report.reason);
        break;
    }
}

// The last step of each request that was taken up, whether it played or not. The record's time is
// when it ended, while weekday and bellTime come from when it was asked for: asked at 09:00:00 and
// ended at 09:00:40, bellTime is 09:00:00.
void AnnouncementPlayer::end(const Asked &asked, RingResult result, const QString &why)
{
    RingRecord record;
    record.time = m_clock.now();
    record.weekday = isoWeekday(asked.askedAt.date());
    record.bellTime = asked.askedAt.time();
    record.file = asked.file;
    record.result = result;
    record.message =
        why.isEmpty() ? label(asked.what) : label(asked.what) + QStringLiteral(" — ") + why;
    m_service.writeRecord(record);
    // Only a full playing counts; one stopped by hand is reported as not played, with its reason.
    const bool played = result == RingResult::Rang;
    emit stateChanged(played ? tr("Anons okundu.") : why);
    emit ended(played, asked.what, why);
}

} // namespace bell
