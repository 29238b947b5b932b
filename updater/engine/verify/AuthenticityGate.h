#pragma once

#include "minisign/VerifyResult.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <optional>

namespace travune::verify {

using minisign::VerifyError;
using minisign::VerifyResult;

// What passing the gate gives: the verified private copy, or why there is none.
class GateResult
{
public:
    enum class Outcome { Passed, CopyFailed, Refused };

    static GateResult passed(const QString &copy, const VerifyResult &verify);
    static GateResult copyFailed();
    static GateResult refused(const VerifyResult &verify);

    bool ok() const { return m_outcome == Outcome::Passed; }
    Outcome outcome() const { return m_outcome; }
    // The verified copy: the one file that may be installed or started.
    QString copy() const { return m_copy; }
    const VerifyResult &verifyResult() const { return m_verify; }
    // Why the download was refused, for the user (empty after CopyFailed: the caller knows
    // where it tried to copy).
    QString errorString() const { return m_verify.errorString(); }

private:
    Outcome m_outcome = Outcome::CopyFailed;
    QString m_copy;
    VerifyResult m_verify = VerifyResult::failure(VerifyError::DataUnreadable);
};

// The one way the updater trusts a download. The download and its signature sit in a shared
// folder where anyone may change them after a check, so the gate first copies the download into
// a file only this process made, verifies that copy against the signature and the publisher's
// key, and hands on that copy alone: what is installed or started is byte for byte what was
// verified. A failed check leaves no copy behind.
class AuthenticityGate
{
public:
    // The signature of a download is the download's name with this added.
    static constexpr QLatin1String SignatureSuffix{".minisig"};
    // The publisher's key of an installed program sits beside it: the program's name with this
    // added. Only that key is trusted, never one that came with an update.
    static constexpr QLatin1String PublicKeySuffix{".pub"};

    // Makes the private copy of a download; its path, or empty when no copy could be made.
    using Stage = std::function<QString(const QString &download)>;

    static QString signatureFileFor(const QString &download);
    static QString publicKeyFileFor(const QString &installedProgram);

    // A copy of the download in a new folder under the temporary folder that only this user
    // can enter, under the download's own name and executable by its owner; it stays there for
    // a program started from it. Empty when it could not be made.
    static QString privateCopy(const QString &download);

    // The check of an update to installedProgram: stages the download, then verifies the copy
    // against signatureFile and the key beside installedProgram.
    static GateResult passForProgram(const QString &download, const QString &signatureFile,
                                     const QString &installedProgram, const Stage &stage);

    // Stages the download, then verifies the copy against signatureFile and publicKeyText
    // (nothing: the key could not be read). The caller removes the passed copy when done.
    static GateResult pass(const QString &download, const QString &signatureFile,
                           const std::optional<QByteArray> &publicKeyText, const Stage &stage);
};

} // namespace travune::verify
