#pragma once

#include <QCoreApplication>
#include <QString>

namespace bell {

// The school's public key as the user types it for following: checked when it is entered, so
// that a mistyped key is told at once and not first at the next download.
class SchoolPublicKey
{
    Q_DECLARE_TR_FUNCTIONS(bell::SchoolPublicKey)

public:
    // Why the text is no minisign public key, in Turkish; empty when the signature check will
    // take it. An empty text is refused too: following needs a key.
    static QString problem(const QString &text);
};

} // namespace bell
