#pragma once

#include <QCoreApplication>
#include <QString>

namespace travune::publish {

// Whether installed copies would take a release: Travune compares the offered version with
// the installed one as plain text, so a release must be newer as text, and it must be newer as
// numbers too, or the page would go backwards.
class ReleaseCheck
{
    Q_DECLARE_TR_FUNCTIONS(travune::publish::ReleaseCheck)

public:
    // Why `release` cannot follow `onPage` (with what to write instead when there is such a
    // version), or an empty text when it can. An empty onPage takes any release.
    static QString refusal(const QString &onPage, const QString &release);
    // The smallest version, made by raising one part of `onPage` or of `release` and zeroing
    // the parts after it, that installed copies would take over `onPage` and that is not older
    // than `release` as numbers; empty when there is none.
    static QString suggestion(const QString &onPage, const QString &release);
};

} // namespace travune::publish
