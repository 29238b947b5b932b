#pragma once

#include <QString>

namespace minisign {

enum class VerifyError {
    None,
    KeyUnreadable,        // the public key file is missing or unreadable
    KeyMalformed,         // the public key text is not a minisign Ed25519 public key
    SignatureUnreadable,  // the signature file is missing or unreadable
    SignatureMalformed,   // the signature text is not a minisign signature
    UnsupportedAlgorithm, // a signature kind other than "Ed" and "ED"
    KeyMismatch,          // signed with another key (key ids differ)
    BadSignature,         // the file does not match the signature
    BadTrustedComment,    // the trusted comment was changed (global signature fails)
    DataUnreadable,       // the file to verify could not be read
    DataTooLarge,         // a legacy signature over a file too large to hold in memory
    CryptoUnavailable,    // libsodium could not be initialised
};

// The outcome of a check: success with the signature's trusted comment, or an error with a
// text for the user in the user's language. Every error means the file must not be trusted.
class VerifyResult
{
public:
    static VerifyResult success(const QString &trustedComment);
    static VerifyResult failure(VerifyError error);

    bool ok() const { return m_error == VerifyError::None; }
    VerifyError error() const { return m_error; }
    QString errorString() const { return m_errorString; }
    QString trustedComment() const { return m_trustedComment; }

private:
    VerifyError m_error = VerifyError::None;
    QString m_errorString;
    QString m_trustedComment;
};

} // namespace minisign
