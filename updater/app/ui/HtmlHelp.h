#pragma once

#include "cli/ProgramLanguage.h"
#include "ui/HelpSystem.h"

#include <QHash>
#include <QString>
#include <QUrl>

#include <memory>

class QTemporaryDir;

namespace travune {

// The program's help: short HTML pages opened in the desktop's browser. The pages are installed
// with the program (share/travune/help); where they are not, the copy built into the program is
// written to the user's cache folder first. The Turkish pages sit in the help folder, the English
// ones under en/ with the same names. konular.json in the help folder maps context numbers and
// keywords to pages of either language; an unknown topic opens the contents page.
class HtmlHelp : public HelpSystem
{
public:
    // folder: the help folder; empty means the installed folder or the built-in copy. language:
    // which set of pages opens; by default the user's, as for the program's texts.
    explicit HtmlHelp(const QString &folder = {},
                      cli::Language language = cli::preferredLanguage(QLocale()));
    ~HtmlHelp() override;

    bool showContext(int context) override;
    bool showKeyword(const QString &keyword) override;
    bool showContents() override;

    QUrl contextUrl(int context);
    QUrl keywordUrl(const QString &keyword);
    QUrl contentsUrl();

    QString errorString() const { return m_error; }

    // Writes the built-in pages of both languages into folder; false if a page cannot be written.
    static bool extractBuiltInPages(const QString &folder);

private:
    bool ensureLoaded();
    QUrl pageUrl(const QString &page);
    bool open(const QUrl &url);

    QString m_folder;
    cli::Language m_language;
    QString m_pagesFolder; // m_folder, or its en/ for English
    bool m_loaded = false;
    QHash<int, QString> m_contexts;
    QHash<QString, QString> m_keywords;
    std::unique_ptr<QTemporaryDir> m_tempFolder;
    QString m_error;
};

} // namespace travune
