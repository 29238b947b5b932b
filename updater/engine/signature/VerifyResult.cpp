/*
 * Builds the outcome of a signature check: a success carrying the trusted comment, or a failure
 * carrying the error code together with a Turkish sentence for the user. failure() puts that
 * sentence together once, from a fixed prefix and the reason that reasonFor() picks, so the two
 * cannot drift apart.
 */
#include "VerifyResult.h"

namespace signature {

namespace {

QString reasonFor(VerifyError error)
{
    switch (error) {
    case VerifyError::None:
        return {};
    case VerifyError::KeyUnreadable:
        return QStringLiteral("açık anahtar dosyası okunamadı.");
    case VerifyError::KeyMalformed:
        return QStringLiteral("açık anahtar dosyası bozuk.");
    case VerifyError::SignatureUnreadable:
        return QStringLiteral("imza dosyası okunamadı.");
    case VerifyError::SignatureMalformed:
        return QStringLiteral("imza dosyası bozuk.");
    case VerifyError::UnsupportedAlgorithm:
        return QStringLiteral("imza türü desteklenmiyor.");
    case VerifyError::KeyMismatch:
        return QStringLiteral("imza başka bir anahtarla atılmış.");
    case VerifyError::BadSignature:
        return QStringLiteral("imza geçersiz.");
    case VerifyError::BadTrustedComment:
        return QStringLiteral("imzanın güvenilen yorumu değiştirilmiş.");
    case VerifyError::DataUnreadable:
        return QStringLiteral("dosya okunamadı.");
    case VerifyError::DataTooLarge:
        return QStringLiteral("eski tür imzayla imzalanmış dosya çok büyük.");
    case VerifyError::CryptoUnavailable:
        return QStringLiteral("şifreleme kitaplığı başlatılamadı.");
    }
    // The switch has no default, so a compiler can warn about an enumerator without a case; a
    // value outside the list gets an empty reason here.
    return {};
}

} // namespace

VerifyResult VerifyResult::success(const QString &trustedComment)
{
    VerifyResult r;
    r.m_trustedComment = trustedComment;
    return r;
}

VerifyResult VerifyResult::failure(VerifyError error)
{
    VerifyResult r;
    r.m_error = error;
    r.m_errorString = QStringLiteral("Dosya doğrulanamadı: ") + reasonFor(error);
    return r;
}

} // namespace signature
