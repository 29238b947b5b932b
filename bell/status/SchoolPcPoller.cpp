/*
 * Polls each listed address over HTTP and turns the answers into a sorted list, a one-line summary
 * and progress counts. The timer or a direct call enters pollNow, which skips addresses whose
 * reply is still in m_running; finished stores each outcome in m_pcs, and the last reply of a
 * round leads to roundEnded. The current flags and troubles are worked out only there, because
 * they compare each PC with the highest revision known among all of them. The getters read that
 * stored result, and updated tells listeners to read it again.
 */
#include "status/SchoolPcPoller.h"

#include "core/ring/Clock.h"
#include "status/StatusDocuments.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <algorithm>

namespace bell {

namespace {

// host:port as a URL of /durum; invalid when the line is not one.
QUrl statusUrl(const QString &address)
{
    // The port must be written out: "pc1:8080" passes, while "pc1" alone has port -1 and is
    // refused. The path test catches an entry with a path or query of its own, as "pc1:8080/x"
    // would ask for /x/durum.
    QUrl url(QStringLiteral("http://%1/durum").arg(address.trimmed()));
    if (!url.isValid() || url.host().isEmpty() || url.port() <= 0 || !url.userInfo().isEmpty()
        || url.path() != QLatin1String("/durum"))
        return {};
    return url;
}

} // namespace

SchoolPcPoller::SchoolPcPoller(const Clock &clock, QObject *parent)
    : QObject(parent)
    , m_clock(clock)
    , m_network(new QNetworkAccessManager(this))
{
    // A redirect is not followed; it comes back with its 3xx status, which finished counts as a
    // failed poll.
    m_network->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    m_timer.setInterval(PollIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &SchoolPcPoller::pollNow);
}

SchoolPcPoller::~SchoolPcPoller()
{
    // abort emits finished at once, so each reply is disconnected first; otherwise finished would
    // remove entries from m_running while this loop walks it.
    for (const QPointer<QNetworkReply> &reply : std::as_const(m_running)) {
        if (reply) {
            reply->disconnect(this);
            reply->abort();
        }
    }
}

void SchoolPcPoller::setAddresses(const QStringList &addresses)
{
    m_addresses.clear();
    for (const QString &address : addresses) {
        if (!address.trimmed().isEmpty() && !m_addresses.contains(address.trimmed()))
            m_addresses << address.trimmed();
    }
    // A PC still listed keeps its last status and lastSeen, a new one starts as never seen, and
    // one taken off the list is dropped. After this m_pcs has exactly the addresses of m_addresses
    // as its keys.
    QHash<QString, SchoolPc> kept;
    for (const QString &address : std::as_const(m_addresses)) {
        SchoolPc pc = m_pcs.value(address);
        pc.address = address;
        kept.insert(address, pc);
    }
    m_pcs = kept;
    if (m_addresses.isEmpty()) {
        m_timer.stop();
    } else {
        m_timer.start();
        pollNow();
    }
    emit updated();
}

QStringList SchoolPcPoller::addresses() const
{
    return m_addresses;
}

void SchoolPcPoller::pollNow()
{
    for (const QString &address : std::as_const(m_addresses)) {
        if (!m_running.value(address))
            poll(address);
    }
    // With an empty list or only invalid addresses no request is running, so no finished call will
    // come to close the round.
    if (m_running.isEmpty())
        roundEnded();
}

void SchoolPcPoller::poll(const QString &address)
{
    const QUrl url = statusUrl(address);
    if (!url.isValid()) {
        SchoolPc &pc = m_pcs[address];
        pc.reachable = false;
        pc.pollProblem = tr("adres geçersiz; ana bilgisayar:kapı yazınız (örnek: 10.0.0.21:8080)");
        return;
    }
    QNetworkRequest request(url);
    request.setTransferTimeout(TimeoutMs);
    QNetworkReply *reply = m_network->get(request);
    m_running.insert(address, reply);
    connect(reply, &QNetworkReply::readyRead, this, [reply] {
        // An answer larger than any status is no status: it is not read further.
        if (reply->bytesAvailable() > StatusDocuments::MaxJsonSize)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this,
            [this, address, reply] { finished(address, reply); });
}

void SchoolPcPoller::finished(const QString &address, QNetworkReply *reply)
{
    reply->deleteLater();
    // Removed before the test for emptiness at the end, so that the last reply closes the round.
    // The address may have left the list while its reply was under way; its answer is then
    // dropped.
    m_running.remove(address);
    if (m_pcs.contains(address)) {
        SchoolPc &pc = m_pcs[address];
        // 0 when no HTTP answer came, which tells network errors from HTTP refusals below.
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        std::optional<StatusSnapshot> answer;
        // One byte over the limit is read so that readJson can see the excess: 16385 bytes fail
        // its size check, while a body cut at 16384 would pass it.
        if (reply->error() == QNetworkReply::NoError && status == 200)
            answer = StatusDocuments::readJson(reply->read(StatusDocuments::MaxJsonSize + 1));
        if (answer) {
            pc.status = answer;
            pc.reachable = true;
            pc.lastSeen = m_clock.now();
            pc.pollProblem.clear();
        } else {
            // status and lastSeen stay as the last good answer left them, so the PC's name,
            // revision and older troubles can still be shown.
            pc.reachable = false;
            if (reply->error() == QNetworkReply::OperationCanceledError
                || reply->error() == QNetworkReply::TimeoutError)
                pc.pollProblem = tr("%1 sn içinde yanıt vermedi").arg(TimeoutMs / 1000);
            else if (reply->error() == QNetworkReply::ConnectionRefusedError)
                pc.pollProblem = tr("bağlantıyı reddetti (Belvane kapalı ya da durum bildirimi "
                                    "açık değil)");
            else if (reply->error() == QNetworkReply::HostNotFoundError)
                pc.pollProblem = tr("bilgisayarın adı bulunamadı");
            else if (status != 0 && status != 200)
                pc.pollProblem = tr("%1 ile yanıt verdi").arg(status);
            else if (reply->error() == QNetworkReply::NoError)
                pc.pollProblem = tr("yanıtı bir Belvane durumu değil");
            else
                pc.pollProblem = tr("ulaşılamadı");
        }
    }
    if (m_running.isEmpty())
        roundEnded();
}

void SchoolPcPoller::roundEnded()
{
    // Taken once, after all replies are in, so every PC is measured against the same revision.
    const qint64 reference = referenceRevision();
    for (SchoolPc &pc : m_pcs) {
        pc.current = isCurrent(pc, reference);
        pc.troubles = troublesOf(pc, reference);
    }
    if (m_published > 0) {
        const QDateTime now = m_clock.now();
        // Seconds are cut off, so rounds at 10:15:05 and 10:15:35 both belong to 10:15 and the
        // later sample replaces the earlier one.
        const QDateTime minute(now.date(), QTime(now.time().hour(), now.time().minute()));
        Progress sample{minute, 0, int(m_pcs.size())};
        for (const SchoolPc &pc : std::as_const(m_pcs)) {
            // Counted against m_published, not the reference: a PC already past the published
            // revision has taken it too.
            if (pc.reachable && pc.status && pc.status->revision >= m_published)
                ++sample.taken;
        }
        if (!m_progress.isEmpty() && m_progress.last().minute == minute)
            m_progress.last() = sample;
        else
            m_progress << sample;
        while (m_progress.size() > MaxProgressMinutes)
            m_progress.removeFirst();
    }
    emit updated();
}

qint64 SchoolPcPoller::referenceRevision() const
{
    // With 12 published and PCs at 11 and 13 this gives 13. The stored status of a PC that no
    // longer answers counts as well.
    qint64 reference = m_published;
    for (const SchoolPc &pc : m_pcs) {
        if (pc.status)
            reference = std::max(reference, pc.status->revision);
    }
    return reference;
}

bool SchoolPcPoller::isCurrent(const SchoolPc &pc, qint64 reference) const
{
    return pc.reachable && pc.status && pc.status->revision >= reference;
}

QStringList SchoolPcPoller::troublesOf(const SchoolPc &pc, qint64 reference) const
{
    QStringList troubles;
    if (!pc.reachable) {
        troubles << (pc.lastSeen.isValid()
                         ? tr("görülmüyor (son görülme %1): %2")
                               .arg(pc.lastSeen.toString(QStringLiteral("dd.MM.yyyy HH:mm")),
                                    pc.pollProblem)
                         : tr("hiç görülmedi: %1").arg(pc.pollProblem));
    }
    // Past this point the last known status is judged, even if the PC is unreachable now, so its
    // older troubles stay listed beside the unreachable line.
    if (!pc.status)
        return troubles;
    const StatusSnapshot &s = *pc.status;
    if (s.revision < reference)
        troubles
            << tr("çizelgesi geride (revizyon %1, yayınlanan %2)").arg(s.revision).arg(reference);
    if (s.missedToday + s.failedToday > 0)
        troubles << tr("bugün %1 zil çalmadı").arg(s.missedToday + s.failedToday);
    if (s.fallbackToday > 0)
        troubles << tr("bugün %1 zil yedek sesle çaldı").arg(s.fallbackToday);
    if (!s.outputOk)
        troubles << tr("ses çıkışı: %1").arg(s.outputProblem);
    if (!s.filesOk)
        troubles << tr("zil dosyaları: %1").arg(s.filesProblem);
    // The offset counts in both directions: 30 and -30 pass, 31 and -31 are trouble. Without a
    // measured offset nothing is said.
    if (s.clockOffsetSecs && qAbs(*s.clockOffsetSecs) > ClockLimitSecs)
        troubles << tr("saati okul sunucusundan %1 sn farklı").arg(*s.clockOffsetSecs);
    return troubles;
}

QList<SchoolPc> SchoolPcPoller::pcs() const
{
    QList<SchoolPc> list;
    for (const QString &address : m_addresses)
        list << m_pcs.value(address);
    // The list is built in address order and the sort is stable, so PCs with equal names keep the
    // order of the administrator's list.
    std::stable_sort(list.begin(), list.end(), [](const SchoolPc &a, const SchoolPc &b) {
        // A PC added but not yet through a round has no troubles and is not current, so it sorts
        // with the troubled ones.
        const bool aTrouble = !a.troubles.isEmpty() || !a.current;
        const bool bTrouble = !b.troubles.isEmpty() || !b.current;
        if (aTrouble != bTrouble)
            return aTrouble;
        const QString aName = a.status ? a.status->name : a.address;
        const QString bName = b.status ? b.status->name : b.address;
        return aName.localeAwareCompare(bName) < 0;
    });
    return list;
}

QString SchoolPcPoller::summary() const
{
    if (m_addresses.isEmpty())
        return {};
    int current = 0;
    int trouble = 0;
    // The two counts can overlap: a PC at the right revision with a wrong clock is both current
    // and in trouble.
    for (const SchoolPc &pc : m_pcs) {
        current += pc.current ? 1 : 0;
        trouble += pc.troubles.isEmpty() ? 0 : 1;
    }
    const QString line = tr("%1/%2 PC güncel").arg(current).arg(m_pcs.size());
    return trouble == 0 ? line : tr("%1, %2 PC'de sorun").arg(line).arg(trouble);
}

void SchoolPcPoller::setPublished(qint64 revision)
{
    m_published = revision;
    // The samples count PCs against the previous revision, so they cannot continue under the new
    // one.
    m_progress.clear();
    pollNow();
}

} // namespace bell
