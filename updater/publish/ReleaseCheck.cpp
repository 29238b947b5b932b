/*
 * Decides whether installed copies would take a release over the version on the page, proposes a
 * version they would take, and checks that the download address is requested unchanged.
 * takenByClients() is the central test. refusal() applies it and asks suggestion() for a way out
 * or, with the release passed twice, whether anything could follow that release. suggestion()
 * searches in two rounds: first tidy raises by one, then an exact search built on smallestRaise().
 * No state is kept between calls.
 */
#include "publish/ReleaseCheck.h"

#include "core/UrlParts.h"
#include "core/VersionCompare.h"
#include "verify/AuthenticityGate.h"

#include <QList>
#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <optional>

namespace travune::publish {

namespace {

bool takenByClients(const QString &installed, const QString &offered)
{
    // Over 1.2.9, 1.2.10 passes as numbers but fails as text, because "1" sorts before "9"; 1.2.9
    // over 1.2.10 does the reverse.
    return VersionCompare::isNewer(installed, offered, vfString)
           && VersionCompare::isNewer(installed, offered, vfStandard);
}

std::optional<QList<qint32>> numbers(const QString &version)
{
    const QStringList parts = version.split(QLatin1Char('.'));
    // Versions without exactly three parts give nothing; suggestion() is then empty and refusal()
    // skips its look ahead.
    if (parts.size() != 3)
        return std::nullopt;
    QList<qint32> values;
    for (const QString &part : parts)
        values << VersionCompare::readPart(part);
    return values;
}

QString joined(const QList<qint32> &parts)
{
    QStringList texts;
    for (const qint32 part : parts)
        texts << QString::number(part);
    return texts.join(QLatin1Char('.'));
}

// The smallest writable number from `atLeast` on that is greater than `part` both as a number
// and as text. Of part's own length, text order is number order; a longer number sorts after
// part exactly when its leading digits are part or more, that is from part * 10^k on.
std::optional<qint32> smallestRaise(qint32 part, qint32 atLeast)
{
    const qsizetype partDigits = QString::number(part).size();
    qint64 shortest = 1; // the smallest number of `digits` digits
    for (qsizetype digits = 1; digits < partDigits; ++digits)
        shortest *= 10;
    qint64 scale = 1;
    // Tries one length at a time, shortest first. For part 9 and atLeast 0, one digit gives 10,
    // which is too long; two digits give max(10, 90, 10) = 90, the answer. For part 9999, five
    // digits give 99990, over MaxPart, so nothing is returned.
    for (qsizetype digits = partDigits; digits <= 5; ++digits, scale *= 10, shortest *= 10) {
        const qint64 lowest = std::max(
            {qint64(atLeast), part + qint64(1), part * scale, digits == 1 ? qint64(0) : shortest});
        if (lowest <= ReleaseCheck::MaxPart && QString::number(lowest).size() == digits)
            return qint32(lowest);
    }
    return std::nullopt;
}

QString smaller(const QString &a, const QString &b)
{
    // An empty text stands for no candidate yet, so the first one found is kept.
    if (a.isEmpty())
        return b;
    if (b.isEmpty())
        return a;
    return VersionCompare::isNewer(a, b, vfStandard) ? a : b;
}

} // namespace

QString ReleaseCheck::suggestion(const QString &onPage, const QString &release)
{
    const std::optional<QList<qint32>> page = numbers(onPage);
    const std::optional<QList<qint32>> wanted = numbers(release);
    if (!page || !wanted)
        return {};
    const auto fits = [&](const QString &text) {
        return takenByClients(onPage, text) && !VersionCompare::isNewer(text, release, vfStandard);
    };

    QString tidy;
    // For page 1.2.9 and release 1.2.10 the page gives 2.0.0, 1.3.0 and 1.2.10, and the release
    // adds 1.2.11. The last two fail as text, and 1.3.0 is the smaller of the others.
    for (const QList<qint32> &base : {*page, *wanted}) {
        for (qsizetype raised = 0; raised < base.size(); ++raised) {
            if (base[raised] >= MaxPart)
                continue;
            QList<qint32> candidate = base.mid(0, raised);
            candidate << base[raised] + 1;
            while (candidate.size() < base.size())
                candidate << 0;
            if (const QString text = joined(candidate); fits(text))
                tidy = smaller(tidy, text);
        }
    }
    // Returned even where the exact search would find a smaller one: in that example 1.3.0 is
    // preferred to 1.2.90.
    if (!tidy.isEmpty())
        return tidy;

    // Every version taken over the page keeps its first parts and sorts after it in one part,
    // both as a number and as text; the parts after that one are best zero.
    QString exact;
    for (qsizetype raised = 0; raised < page->size(); ++raised) {
        const QList<qint32> kept = page->mid(0, raised);
        const QList<qint32> releaseKept = wanted->mid(0, raised);
        qint32 atLeast = 0;
        // With equal kept parts the raised one must pass the release's, since zeros follow it.
        // Older kept parts cannot reach the release whatever follows; newer ones need no lower
        // limit. Page 9.9.9 with release 9.9.10 has no tidy answer and gets 9.9.90 here: atLeast
        // is 11 and smallestRaise(9, 11) is 90.
        if (kept == releaseKept)
            atLeast = (*wanted)[raised] + 1;
        else if (VersionCompare::isNewer(joined(kept), joined(releaseKept), vfStandard))
            continue;
        const std::optional<qint32> part = smallestRaise((*page)[raised], atLeast);
        if (!part)
            continue;
        QList<qint32> candidate = kept;
        candidate << *part;
        while (candidate.size() < page->size())
            candidate << 0;
        if (const QString text = joined(candidate); fits(text))
            exact = smaller(exact, text);
    }
    return exact;
}

QString ReleaseCheck::refusal(const QString &onPage, const QString &release)
{
    if (onPage.isEmpty() || takenByClients(onPage, release)) {
        // Clients would take the release, but one like 9999.9999.9999 is a dead end: 10000 sorts
        // before 9999 as text, and 99990 is over MaxPart.
        if (!numbers(release) || !suggestion(release, release).isEmpty())
            return {};
        return tr("%1 sürümünden sonra yüklü kopyaların alacağı hiçbir sürüm yazılamaz (bir "
                  "sürüm bilgisi her sayıda en çok %2 tutar); bu sürümle yayınlanan bir program "
                  "bir daha güncellenemez.")
            .arg(release)
            .arg(MaxPart);
    }
    const bool asText = VersionCompare::isNewer(onPage, release, vfString);
    const bool asNumbers = VersionCompare::isNewer(onPage, release, vfStandard);
    QString why;
    // The first case is 1.2.10 over 1.2.9, the second 1.2.9 over 1.2.10; the last covers an equal
    // version and one that is older both ways.
    if (!asText && asNumbers) {
        why = tr("Travune sürümleri düz metin olarak karşılaştırır: \"%1\" metin olarak "
                 "\"%2\" sürümünden sonra gelmez, yüklü kopyalar bu sürümü almaz.")
                  .arg(release, onPage);
    } else if (asText && !asNumbers) {
        why = tr("%1, sayfadaki %2 sürümünden sayı olarak yeni değil; yüklü kopyalar onu "
                 "yalnızca metin sırasıyla yeni sanır.")
                  .arg(release, onPage);
    } else {
        why = tr("%1, sayfadaki %2 sürümünden yeni değil; yüklü kopyalar bu sürümü almaz.")
                  .arg(release, onPage);
    }
    const QString next = suggestion(onPage, release);
    if (!next.isEmpty()) {
        // suggestion() builds three parts, so these indexes exist. 9.9.90 becomes file version
        // 9.9.0.90.
        const QStringList parts = next.split(QLatin1Char('.'));
        // The installed version text leaves out the third of the four file-version numbers.
        const QString fileVersion = QStringLiteral("%1.%2.0.%3").arg(parts[0], parts[1], parts[2]);
        why += QLatin1Char(' ')
               + tr("Bunun yerine %1 (ya da metin ve sayı olarak ondan büyük bir sürüm) "
                    "yayınlayın: dosyanın sürüm bilgisi %2 olmalı.")
                     .arg(next, fileVersion);
    } else if (numbers(onPage)) {
        why += QLatin1Char(' ')
               + tr("Yazılabilen hiçbir sürüm %1 sürümünden hem metin hem sayı olarak yeni "
                    "değil; yüklü kopyalar yeni bir sürümü bu sayfadan alamaz.")
                     .arg(onPage);
    }
    return why;
}

QString ReleaseCheck::downloadRefusal(const QString &download)
{
    // StrictMode rejects a malformed address, which the default mode would try to mend.
    const QUrl meant(download, QUrl::StrictMode);
    const QString scheme = meant.scheme().toLower();
    if (!meant.isValid() || (scheme != u"http" && scheme != u"https") || meant.host().isEmpty()) {
        const QString why =
            tr("İndirme adresi http:// ya da https:// ile başlayan tam bir adres olmalı: %1.")
                .arg(download);
        const QUrl requested = UrlParts::fromAddress(download).requestUrl();
        if (!requested.isValid())
            return why;
        return why + QLatin1Char(' ')
               + tr("Travune bu adresi %1 olarak ister.")
                     .arg(requested.toString(QUrl::FullyEncoded));
    }
    // The signature has an address of its own, so both must come through the client's reading
    // unchanged.
    for (const QString &address :
         {download, verify::AuthenticityGate::signatureFileFor(download)}) {
        const QUrl requested = UrlParts::fromAddress(address).requestUrl();
        if (!requested.isValid())
            return tr("Travune %1 adresini istek olarak kuramaz.").arg(address);
        const QUrl expected(address, QUrl::StrictMode);
        if (requested != expected)
            return tr("Travune %1 adresini %2 olarak ister.")
                .arg(address, requested.toString(QUrl::FullyEncoded));
    }
    return {};
}

} // namespace travune::publish
