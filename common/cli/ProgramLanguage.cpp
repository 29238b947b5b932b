#include "cli/ProgramLanguage.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace cli {

namespace {

// Marks the translators installed here, so that a second call replaces them.
const char TranslatorName[] = "cli-translation";

QTranslator *newTranslator(QCoreApplication &app)
{
    auto *translator = new QTranslator(&app);
    translator->setObjectName(QLatin1String(TranslatorName));
    return translator;
}

} // namespace

Language preferredLanguage(const QLocale &locale)
{
    // uiLanguages() follows LANGUAGE, LC_ALL, LC_MESSAGES and LANG, most wanted first.
    for (const QString &name : locale.uiLanguages()) {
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
    for (QTranslator *old :
         app.findChildren<QTranslator *>(QLatin1String(TranslatorName), Qt::FindDirectChildrenOnly))
        delete old;
    if (preferredLanguage(locale) != Language::English) {
        // Qt's own texts (the buttons of message boxes, the file dialog) in Turkish too. Without
        // Qt's translations installed they stay in English, which is no reason to refuse a start.
        QTranslator *qt = newTranslator(app);
        if (qt->load(QStringLiteral("qtbase_tr"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(qt);
        else
            delete qt;
        return true;
    }
    const QString fileName = program + QStringLiteral("_en");
    const QString installed =
        QDir(QCoreApplication::applicationDirPath())
            .filePath(QStringLiteral("../share/%1/translations").arg(program));
    QTranslator *translator = newTranslator(app);
    if (!translator->load(fileName, installed)
        && !translator->load(fileName, QStringLiteral(":/i18n"))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace cli
