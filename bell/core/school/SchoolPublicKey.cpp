#include "core/school/SchoolPublicKey.h"

#include "minisign/PublicKey.h"

namespace bell {

namespace {

// Base64 of "Ed", the 8-byte key id and the 32-byte key.
constexpr int KeyBytes = 2 + 8 + 32;
constexpr int KeyLineLength = (KeyBytes + 2) / 3 * 4;

} // namespace

QString SchoolPublicKey::problem(const QString &text)
{
    const QString line = text.trimmed();
    if (line.isEmpty())
        return tr("Açık anahtar girilmemiş. Okulun çizelgeyi yayınlayan bilgisayarındaki "
                  "\"Çizelgeyi Yayınla\" penceresinde gösterilen, RW ile başlayan satırı giriniz.");
    // The reasons only explain; the signature check's own reader has the last word.
    if (minisign::PublicKey::parse(line.toUtf8()))
        return QString();
    const auto decoded =
        QByteArray::fromBase64Encoding(line.toUtf8(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return tr("Açık anahtar geçersiz: yalnız harf, rakam, +, / ve = içerebilir; başka bir "
                  "karakter var.");
    if (line.size() != KeyLineLength)
        return tr("Açık anahtar geçersiz: %1 karakter olmalı, girilen %2 karakter. Satırın "
                  "tamamını kopyalayınız.")
            .arg(KeyLineLength)
            .arg(line.size());
    return tr("Açık anahtar geçersiz: bir minisign açık anahtarı RW ile başlar.");
}

} // namespace bell
