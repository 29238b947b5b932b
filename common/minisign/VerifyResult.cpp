/*
 * Makes the results of a check, pairing an error code with a translated sentence. success() leaves
 * the code at its default None, and failure() wraps the reason for its code in a common lead text.
 */
#include "minisign/VerifyResult.h"

#include <QCoreApplication>

namespace minisign {

namespace {

// The texts' translation context.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(minisign::VerifyResult)
};

// The switch has no default, so compilers that warn about unhandled enumerators will point out a
// new VerifyError without a text. Values outside the enumeration reach the empty return at the
// end.
QString reasonFor(VerifyError error)
{
    switch (error) {
    case VerifyError::None:
        return {};
    case VerifyError::KeyUnreadable:
        return Texts::tr("açık anahtar dosyası okunamadı.");
    case VerifyError::KeyMalformed:
        return Texts::tr("açık anahtar dosyası bozuk.");
    case VerifyError::SignatureUnreadable:
        return Texts::tr("imza dosyası okunamadı.");
    case VerifyError::SignatureMalformed:
        return Texts::tr("imza dosyası bozuk.");
    case VerifyError::UnsupportedAlgorithm:
        return Texts::tr("imza türü desteklenmiyor.");
    case VerifyError::KeyMismatch:
        return Texts::tr("imza başka bir anahtarla atılmış.");
    case VerifyError::BadSignature:
        return Texts::tr("imza geçersiz.");
    case VerifyError::BadTrustedComment:
        return Texts::tr("imzanın güvenilen yorumu değiştirilmiş.");
    case VerifyError::DataUnreadable:
        return Texts::tr("dosya okunamadı.");
    case VerifyError::DataTooLarge:
        return Texts::tr("eski tür imzayla imzalanmış dosya çok büyük.");
    case VerifyError::CryptoUnavailable:
        return Texts::tr("şifreleme kitaplığı başlatılamadı.");
    }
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
    // The reasons start in lower case and end with a full stop because they continue this
    // sentence: KeyMismatch gives "Dosya doğrulanamadı: imza başka bir anahtarla atılmış." Passing
    // None would give a result whose ok() is true, so callers must pass a real error.
    r.m_errorString = Texts::tr("Dosya doğrulanamadı: %1").arg(reasonFor(error));
    return r;
}

} // namespace minisign
