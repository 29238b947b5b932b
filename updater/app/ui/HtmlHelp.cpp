/*
 * Turns a context number, a keyword or a request for the contents into the file URL of a help page
 * and has the desktop open it. The first request settles the folder: the one given, else an
 * installed one, else a copy of the built-in pages written to the cache or a temporary folder. It
 * also reads the topic map into two lookup tables that later requests reuse. An unmapped topic or
 * an absent page leads to the contents page.
 */
#include "ui/HtmlHelp.h"

#include "files/WholeFile.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace travune {

namespace {

const QString builtInRoot = QStringLiteral(":/travune/help");
const QString contentsPage = QStringLiteral("index.html");
const QString topicMap = QStringLiteral("konular.json");
const QString englishPages = QStringLiteral("en");

QString installedFolder()
{
    const QString appDir = QCoreApplication::applicationDirPath();
    // The order matters: the shared folder wins over the one beside the program. A folder counts
    // only if it holds the contents page.
    const QStringList candidates{appDir + QStringLiteral("/../share/travune/help"),
                                 appDir + QStringLiteral("/help")};
    for (const QString &candidate : candidates) {
        if (QFileInfo::exists(candidate + QLatin1Char('/') + contentsPage))
            return QDir::cleanPath(candidate);
    }
    return {};
}

// Page names in the map are plain file names inside the help folder.
bool isPlainPageName(const QString &name)
{
    // The name is appended to the pages folder, so a separator or ".." could lead out of it:
    // "a.html" passes, "../a.html" does not.
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
           && name != QLatin1String(".") && name != QLatin1String("..");
}

} // namespace

HtmlHelp::HtmlHelp(const QString &folder, cli::Language language)
    : m_folder(folder)
    , m_language(language)
{
}

HtmlHelp::~HtmlHelp() = default;

// Returns true only if at least one page is in place; with no built-in pages the loop never runs
// and the result is false.
bool HtmlHelp::extractBuiltInPages(const QString &folder)
{
    if (!QDir().mkpath(folder))
        return false;
    QDirIterator it(builtInRoot, QDir::Files, QDirIterator::Subdirectories);
    bool any = false;
    while (it.hasNext()) {
        const QString source = it.next();
        QFile in(source);
        if (!in.open(QIODevice::ReadOnly))
            return false;
        const QByteArray data = in.readAll();
        // Keeps the path below the root, slash included: ":/travune/help/en/index.html" becomes
        // folder + "/en/index.html".
        const QString target = folder + source.mid(builtInRoot.size());
        if (!QDir().mkpath(QFileInfo(target).path()))
            return false;
        QFile existing(target);
        // A file with the same content is left alone, so a later run rewrites only pages that
        // differ.
        if (existing.open(QIODevice::ReadOnly) && existing.readAll() == data) {
            any = true;
            continue;
        }
        if (!files::WholeFile::write(target, data, nullptr))
            return false;
        any = true;
    }
    return any;
}

bool HtmlHelp::ensureLoaded()
{
    // Set only at the end of a successful load, so a failed one is tried again at the next
    // request.
    if (m_loaded)
        return true;
    if (m_folder.isEmpty())
        m_folder = installedFolder();
    if (m_folder.isEmpty()) {
        QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
        if (!cache.isEmpty())
            cache += QStringLiteral("/help");
        if (cache.isEmpty() || !extractBuiltInPages(cache)) {
            // Held as a member because QTemporaryDir deletes its folder when destroyed, and the
            // browser still needs the pages after this function returns.
            m_tempFolder = std::make_unique<QTemporaryDir>();
            cache = m_tempFolder->isValid() ? m_tempFolder->path() : QString();
            if (cache.isEmpty() || !extractBuiltInPages(cache)) {
                m_error = QCoreApplication::translate("travune", "Yardım sayfaları yazılamadı.");
                return false;
            }
        }
        m_folder = cache;
    }
    // A help folder without English pages (an older install) still has the Turkish ones.
    m_pagesFolder = m_folder;
    const QString english = m_folder + QLatin1Char('/') + englishPages;
    if (m_language == cli::Language::English
        && QFileInfo::exists(english + QLatin1Char('/') + contentsPage))
        m_pagesFolder = english;

    // Read from the main folder even when the English pages are used, so both languages share one
    // map and the same page names. A missing or malformed map leaves the tables empty and is no
    // error.
    QFile map(m_folder + QLatin1Char('/') + topicMap);
    if (map.open(QIODevice::ReadOnly)) {
        const QJsonObject root = QJsonDocument::fromJson(map.readAll()).object();
        const QJsonObject contexts = root.value(QStringLiteral("contexts")).toObject();
        for (auto it = contexts.begin(); it != contexts.end(); ++it) {
            bool ok = false;
            // JSON keys are text: "12" becomes context 12, while "abc" is skipped.
            const int context = it.key().toInt(&ok);
            if (ok && isPlainPageName(it.value().toString()))
                m_contexts.insert(context, it.value().toString());
        }
        const QJsonObject keywords = root.value(QStringLiteral("keywords")).toObject();
        for (auto it = keywords.begin(); it != keywords.end(); ++it) {
            if (isPlainPageName(it.value().toString()))
                m_keywords.insert(it.key().toLower(), it.value().toString());
        }
    }
    m_loaded = true;
    return true;
}

QUrl HtmlHelp::pageUrl(const QString &page)
{
    if (!ensureLoaded())
        return {};
    QString path = m_pagesFolder + QLatin1Char('/') + page;
    if (!QFileInfo::exists(path))
        path = m_pagesFolder + QLatin1Char('/') + contentsPage;
    return QUrl::fromLocalFile(path);
}

QUrl HtmlHelp::contextUrl(int context)
{
    // The table is filled here, so this must precede the lookup. The result can be ignored because
    // pageUrl() checks again and returns an empty URL on failure.
    ensureLoaded();
    return pageUrl(m_contexts.value(context, contentsPage));
}

QUrl HtmlHelp::keywordUrl(const QString &keyword)
{
    ensureLoaded();
    return pageUrl(m_keywords.value(keyword.trimmed().toLower(), contentsPage));
}

QUrl HtmlHelp::contentsUrl()
{
    return pageUrl(contentsPage);
}

bool HtmlHelp::open(const QUrl &url)
{
    // An empty URL means that loading failed; ensureLoaded() has already set the error text, which
    // stays as it is.
    if (url.isEmpty())
        return false;
    if (!QDesktopServices::openUrl(url)) {
        m_error = QCoreApplication::translate("travune", "Yardım sayfası tarayıcıda açılamadı.");
        return false;
    }
    return true;
}

bool HtmlHelp::showContext(int context)
{
    return open(contextUrl(context));
}

bool HtmlHelp::showKeyword(const QString &keyword)
{
    return open(keywordUrl(keyword));
}

bool HtmlHelp::showContents()
{
    return open(contentsUrl());
}

} // namespace travune
