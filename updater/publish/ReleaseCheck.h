#pragma once

#include <QCoreApplication>
#include <QString>

namespace travune::publish {

// Whether installed copies would take a release: Travune compares the offered version with
// the installed one as plain text, so a release must be newer as text, and it must be newer as
// numbers too, or the page would go backwards. A version resource holds each number up to
// 65535, so only such versions are ever suggested.
class ReleaseCheck
{
    Q_DECLARE_TR_FUNCTIONS(travune::publish::ReleaseCheck)

public:
    // The largest number a version resource holds in one field.
    static constexpr qint32 MaxPart = 65535;

    // Why `release` cannot follow `onPage` (with what to write instead when there is such a
    // version), or an empty text when it can. An empty onPage takes any release, unless no
    // version could ever follow it.
    static QString refusal(const QString &onPage, const QString &release);
    // A writable version that installed copies would take over `onPage` and that is not older
    // than `release` as numbers; empty when there is none. Raising one part by one and zeroing
    // the parts after it is preferred; otherwise the smallest such version.
    static QString suggestion(const QString &onPage, const QString &release);

    // Why the page's download address would not reach the file, read as Travune reads it, or
    // an empty text when Travune requests exactly this absolute http(s) address.
    static QString downloadRefusal(const QString &download);
};

} // namespace travune::publish
