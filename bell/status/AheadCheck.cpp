/*
 * Checks the audio output against the list handed in and each bell type's file on disk, joining
 * every file problem into one line while the output gets a single reason.
 */
#include "status/AheadCheck.h"

#include <QFileInfo>

#include <algorithm>

namespace bell {

AheadCheck::Result AheadCheck::run(const BellSettings &settings, const QByteArray &outputId,
                                   const QList<AudioOutputChoice> &outputs)
{
    Result result;
    // The empty list is tested first, so an empty outputId passes only when there is some output
    // for it to fall on.
    if (outputs.isEmpty()) {
        result.outputProblem = tr("sistemde ses çıkışı yok");
    } else if (!outputId.isEmpty()
               && std::none_of(
                   outputs.cbegin(), outputs.cend(),
                   [&outputId](const AudioOutputChoice &o) { return o.id == outputId; })) {
        result.outputProblem = tr("seçilen ses çıkışı takılı değil");
    } else {
        result.outputOk = true;
    }

    QStringList problems;
    for (int type = 1; type <= BellTypeCount; ++type) {
        const QFileInfo file(settings.files[type - 1]);
        // One reason per type, tested in the order unset, missing, unreadable. Type 1 reads
        // files[0].
        if (settings.files[type - 1].isEmpty())
            problems << tr("%1. zilin dosyası seçilmemiş").arg(type);
        else if (!file.isFile())
            problems << tr("%1. zilin dosyası yok").arg(type);
        else if (!file.isReadable())
            problems << tr("%1. zilin dosyası okunamıyor").arg(type);
    }
    result.filesOk = problems.isEmpty();
    result.filesProblem = problems.join(QLatin1String("; "));
    return result;
}

} // namespace bell
