/*
 * Chooses between Turkish and English from the user's language list and installs the English
 * translation if that is the choice. The source texts are Turkish, so Turkish needs no file and
 * counts as success.
 */
#include "common/ProgramLanguage.h"

#include <QCoreApplication>
#include <QDir>
#include <QTranslator>

namespace cli {

Language preferredLanguage(const QLocale &locale)
{
    // uiLanguages() follows LANGUAGE, LC_ALL, LC_MESSAGES and LANG, most wanted first.
    for (const QString &name : locale.uiLanguages()) {
        // Only the language part counts, so en_GB is English. The first match wins: German then
        // English gives English, German alone falls through to Turkish.
        const QLocale::Language language = QLocale(name).language();
        if (language == QLocale::Turkish)
            return Language::Turkish;
        if (language == QLocale::English)
            return Language::English;
    }
    return Language::Turkish;
}

bool installTranslation(QCoreApplication &app, const QString &program, const QLocale &locale)
{
    if (preferredLanguage(locale) != Language::English)
        return true;
    const QString fileName = program + QStringLiteral("_en");
    const QString installed =
        QDir(QCoreApplication::applicationDirPath())
            .filePath(QStringLiteral("../share/%1/translations").arg(program));
    // The installed folder is tried before the copy built into the program.
    auto *translator = new QTranslator(&app);
    if (!translator->load(fileName, installed)
        && !translator->load(fileName, QStringLiteral(":/i18n"))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace cli
