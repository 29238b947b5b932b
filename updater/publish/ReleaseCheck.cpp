#include "publish/ReleaseCheck.h"

#include "core/VersionCompare.h"

#include <QStringList>

namespace travune::publish {

namespace {

bool takenByClients(const QString &installed, const QString &offered)
{
    return VersionCompare::isNewer(installed, offered, vfString)
           && VersionCompare::isNewer(installed, offered, vfStandard);
}

} // namespace

QString ReleaseCheck::suggestion(const QString &onPage, const QString &release)
{
    QString best;
    for (const QString &base : {onPage, release}) {
        const QStringList parts = base.split(QLatin1Char('.'));
        if (parts.size() != 3)
            continue;
        for (qsizetype raised = 0; raised < parts.size(); ++raised) {
            QStringList candidate = parts.mid(0, raised);
            candidate << QString::number(VersionCompare::readPart(parts[raised]) + qint64(1));
            while (candidate.size() < parts.size())
                candidate << QStringLiteral("0");
            const QString text = candidate.join(QLatin1Char('.'));
            if (!takenByClients(onPage, text) || VersionCompare::isNewer(text, release, vfStandard))
                continue;
            if (best.isEmpty() || VersionCompare::isNewer(text, best, vfStandard))
                best = text;
        }
    }
    return best;
}

QString ReleaseCheck::refusal(const QString &onPage, const QString &release)
{
    if (onPage.isEmpty() || takenByClients(onPage, release))
        return {};
    const bool asText = VersionCompare::isNewer(onPage, release, vfString);
    const bool asNumbers = VersionCompare::isNewer(onPage, release, vfStandard);
    QString why;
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
        const QStringList parts = next.split(QLatin1Char('.'));
        // The installed version text leaves out the third of the four file-version numbers.
        const QString fileVersion = QStringLiteral("%1.%2.0.%3").arg(parts[0], parts[1], parts[2]);
        why += QLatin1Char(' ')
               + tr("Bunun yerine %1 (ya da metin ve sayı olarak ondan büyük bir sürüm) "
                    "yayınlayın: dosyanın sürüm bilgisi %2 olmalı.")
                     .arg(next, fileVersion);
    } else if (!asText) {
        why += QLatin1Char(' ')
               + tr("Üç parçalı hiçbir sürüm %1 sürümünden hem metin hem sayı olarak yeni "
                    "değil; yüklü kopyalar yeni bir sürümü bu sayfadan alamaz.")
                     .arg(onPage);
    }
    return why;
}

} // namespace travune::publish
