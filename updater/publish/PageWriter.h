#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include <optional>

namespace travune::publish {

// The values a page offers, by tag. An empty value leaves its tag off the page.
struct PageTags
{
    QString productName;
    QString author;
    QString email;
    QString version;
    QString download;
    QString clientFileName;
    QString runParameters;

    friend bool operator==(const PageTags &, const PageTags &) = default;
};

// Writes an update-information page in UTF-8 whose tag lines Travune's parser reads exactly:
//   <META NAME="qvVersion" CONTENT="1.0.7">
// one to a line, capitals, no blanks around "=". An existing page keeps everything else it
// holds: its tag lines and any charset declaration are replaced, the old version in its title
// by the new one, and its body only when new release notes are given.
class PageWriter
{
    Q_DECLARE_TR_FUNCTIONS(travune::publish::PageWriter)

public:
    // The longest value the parser reads whole, in bytes of UTF-8.
    static constexpr qsizetype MaxValueBytes = 254;

    // Why `value` cannot stand in the tag `tagName`, or an empty text when it can.
    static QString checkValue(const QString &tagName, const QString &value);
    // Release notes as a body: HTML when the text starts with a tag, otherwise plain text
    // with blank lines between paragraphs.
    static QString notesToHtml(const QString &notes);
    // The name of the first of Travune's tags that its parser would read from a line of `html`,
    // or an empty text when there is none.
    static QString tagLineIn(const QString &html);

    // The new page over `existing` (empty for a new page); bodyHtml replaces the body when set.
    // False with errorString() when a value cannot be written or the old page cannot be kept.
    bool write(const QByteArray &existing, const PageTags &tags,
               const std::optional<QString> &bodyHtml, QByteArray &page);
    QString errorString() const { return m_errorString; }

    // The tags as Travune's component reads them from `page`; redirection tells whether the
    // page sends the client elsewhere.
    static PageTags read(const QByteArray &page, QString *redirection = nullptr);

private:
    bool fail(const QString &message);

    QString m_errorString;
};

} // namespace travune::publish
