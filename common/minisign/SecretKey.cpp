/*
 * Converts between the text of a key file and a SecretKey, and derives the public texts from a
 * key. Reading and the encryption query both go through decode(), which settles the length, so the
 * code after it can index by fixed offsets. read() keeps a strict order: clear the target, check
 * the kinds, decrypt in place, verify, and copy out last, so a failure at any step leaves zeros in
 * the key. write() fills the same layout for the case without a password.
 */
#include "minisign/SecretKey.h"

#include <sodium.h>

#include <cstring>

namespace minisign {

namespace {

constexpr qsizetype AlgorithmSize = 2;
constexpr qsizetype SaltSize = crypto_pwhash_scryptsalsa208sha256_SALTBYTES;
constexpr qsizetype KeyIdSize = 8;
constexpr qsizetype SecretSize = crypto_sign_SECRETKEYBYTES;
constexpr qsizetype ChecksumSize = 32;
// Offsets into the decoded key.
constexpr qsizetype KdfAt = AlgorithmSize;
// With a 32-byte salt the chain gives: derivation at 2, checksum kind at 4, salt at 6, opslimit at
// 38, memlimit at 46, key id at 54, secret at 62, checksum at 126, total 158. Each offset builds
// on the one before, so changing one size moves all that follow.
constexpr qsizetype ChecksumAlgorithmAt = KdfAt + AlgorithmSize;
constexpr qsizetype SaltAt = ChecksumAlgorithmAt + AlgorithmSize;
constexpr qsizetype OpsLimitAt = SaltAt + SaltSize;
constexpr qsizetype MemLimitAt = OpsLimitAt + 8;
constexpr qsizetype KeyIdAt = MemLimitAt + 8;
constexpr qsizetype SecretAt = KeyIdAt + KeyIdSize;
constexpr qsizetype ChecksumAt = SecretAt + SecretSize;
constexpr qsizetype DecodedSize = ChecksumAt + ChecksumSize;
// Everything from the key id to the end, 158 - 54 = 104 bytes. This is both the length of the
// scrypt output and the range it is XORed over.
constexpr qsizetype EncryptedSize = DecodedSize - KeyIdAt;

constexpr QByteArrayView UntrustedCommentPrefix = "untrusted comment: ";

// Wipes a buffer that held key material when it goes out of scope.
struct Wipe
{
    // A reference, so the wiper must be declared after the buffer it guards: locals are destroyed
    // in reverse order, and the bytes are then cleared while the array still exists. data()
    // detaches a shared QByteArray, so the guarded array should not be shared, or the other holder
    // keeps its bytes.
    QByteArray &bytes;
    ~Wipe()
    {
        if (!bytes.isEmpty())
            sodium_memzero(bytes.data(), size_t(bytes.size()));
    }
};

// The second line decoded, exactly DecodedSize bytes, or nothing.
std::optional<QByteArray> decode(QByteArrayView text)
{
    // Views into the caller's text, so splitting makes no copy of the secret line.
    const QList<QByteArrayView> lines = [&] {
        QList<QByteArrayView> found;
        qsizetype from = 0;
        // Stops after three lines, since only the first two are used; whatever follows them in the
        // text is ignored.
        while (from < text.size() && found.size() < 3) {
            qsizetype end = text.indexOf('\n', from);
            if (end < 0)
                end = text.size();
            QByteArrayView line = text.sliced(from, end - from);
            if (line.endsWith('\r'))
                line.chop(1);
            found.append(line);
            // Steps over the line break. For a last line without one this lands past the end and
            // stops the loop, and a final line break adds no empty line.
            from = end + 1;
        }
        return found;
    }();
    if (lines.size() < 2 || !lines.at(0).startsWith(UntrustedCommentPrefix))
        return std::nullopt;
    auto decoded = QByteArray::fromBase64Encoding(lines.at(1).trimmed().toByteArray(),
                                                  QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        // The base64 line of an unencrypted key is the secret itself.
        sodium_memzero(decoded.decoded.data(), size_t(decoded.decoded.size()));
        return std::nullopt;
    }
    // Base64 that decodes well can still be something else: a public key also starts with "Ed" but
    // has only 42 bytes. The exact length is what makes the offsets valid for the callers.
    if (decoded.decoded.size() != DecodedSize || !decoded.decoded.startsWith("Ed")) {
        sodium_memzero(decoded.decoded.data(), size_t(decoded.decoded.size()));
        return std::nullopt;
    }
    return std::move(decoded.decoded);
}

quint64 readLittleEndian64(const QByteArray &bytes, qsizetype at)
{
    // Starts at the highest byte, which is stored last, and shifts it up as the lower ones come
    // in: the bytes 00 01 00 00 00 00 00 00 give 256. The uint8_t cast keeps a byte such as 0x80
    // from being sign-extended over the bits already gathered.
    quint64 value = 0;
    for (int i = 7; i >= 0; --i)
        value = (value << 8) | uint8_t(bytes[at + i]);
    return value;
}

} // namespace

SecretKey::~SecretKey()
{
    sodium_memzero(m_secret.data(), m_secret.size());
}

std::array<uint8_t, 32> SecretKey::publicKey() const
{
    std::array<uint8_t, 32> key{};
    // No calculation is needed, because the second half of the libsodium secret key is the public
    // key. A key that was never filled gives 32 zero bytes.
    std::memcpy(key.data(), m_secret.data() + 32, key.size());
    return key;
}

QString SecretKey::keyIdText() const
{
    QString text;
    // The width of 2 with '0' as fill keeps leading zeros, so the length stays at 16 digits: the
    // bytes 01 02 03 04 05 06 07 08 become "0807060504030201".
    for (auto it = m_keyId.rbegin(); it != m_keyId.rend(); ++it)
        text += QStringLiteral("%1").arg(*it, 2, 16, QLatin1Char('0')).toUpper();
    return text;
}

QByteArray SecretKey::publicKeyFile() const
{
    return "untrusted comment: minisign public key " + keyIdText().toLatin1() + '\n'
           + publicKeyLine() + '\n';
}

QByteArray SecretKey::publicKeyLine() const
{
    // 2 + 8 + 32 = 42 bytes, which base64 turns into 56 characters without padding. The key id
    // goes in here in stored order, not reversed as in keyIdText().
    QByteArray raw("Ed");
    raw.append(reinterpret_cast<const char *>(m_keyId.data()), qsizetype(m_keyId.size()));
    const std::array<uint8_t, 32> key = publicKey();
    raw.append(reinterpret_cast<const char *>(key.data()), qsizetype(key.size()));
    return raw.toBase64();
}

bool SecretKey::generate(SecretKey &key)
{
    if (sodium_init() < 0)
        return false;
    // Needed only as an output for libsodium. It can be dropped afterwards because m_secret holds
    // the public half too.
    std::array<uint8_t, crypto_sign_PUBLICKEYBYTES> publicKey{};
    crypto_sign_keypair(publicKey.data(), key.m_secret.data());
    randombytes_buf(key.m_keyId.data(), key.m_keyId.size());
    return true;
}

std::optional<bool> SecretKeyFile::isEncrypted(QByteArrayView text)
{
    std::optional<QByteArray> decoded = decode(text);
    if (!decoded)
        return std::nullopt;
    Wipe wipe{*decoded};
    // Any derivation other than two zero bytes counts as encrypted, even one that read() then
    // refuses as unsupported.
    return decoded->mid(KdfAt, AlgorithmSize) != QByteArray(2, '\0');
}

bool SecretKeyFile::fail(KeyError error)
{
    // Sets the code and the text together so that they cannot disagree. The result is true just
    // for None, which lets read() end every path with a single return, and None also clears the
    // message of an earlier failed read on the same object.
    m_error = error;
    switch (error) {
    case KeyError::None:
        m_errorString.clear();
        break;
    case KeyError::Malformed:
        m_errorString = tr("Gizli anahtar dosyası bir minisign gizli anahtarı değil.");
        break;
    case KeyError::UnsupportedAlgorithm:
        m_errorString = tr("Gizli anahtarın türü desteklenmiyor.");
        break;
    case KeyError::WrongPassword:
        m_errorString = tr("Gizli anahtar açılamadı: parola yanlış ya da dosya bozuk.");
        break;
    case KeyError::CryptoUnavailable:
        m_errorString = tr("Şifreleme kitaplığı kullanılamıyor.");
        break;
    }
    return error == KeyError::None;
}

bool SecretKeyFile::read(QByteArrayView text, QByteArrayView password, SecretKey &key)
{
    // Done before the first check, so that no early return can leave an older key in the object.
    sodium_memzero(key.m_secret.data(), key.m_secret.size());
    key.m_keyId.fill(0);
    if (sodium_init() < 0)
        return fail(KeyError::CryptoUnavailable);
    std::optional<QByteArray> decoded = decode(text);
    if (!decoded)
        return fail(KeyError::Malformed);
    Wipe wipe{*decoded};
    QByteArray &bytes = *decoded;

    const QByteArray kdf = bytes.mid(KdfAt, AlgorithmSize);
    const bool encrypted = kdf != QByteArray(2, '\0');
    // Checked before the derivation, so an unknown kind fails at once instead of after costly
    // scrypt work. Neither field is encrypted, so no password is needed to tell.
    if ((encrypted && kdf != "Sc") || bytes.mid(ChecksumAlgorithmAt, AlgorithmSize) != "B2")
        return fail(KeyError::UnsupportedAlgorithm);

    if (encrypted) {
        const quint64 opsLimit = readLittleEndian64(bytes, OpsLimitAt);
        const quint64 memLimit = readLittleEndian64(bytes, MemLimitAt);
        // The file stores 64 bits, but size_t may be narrower; on a 32-bit platform the cast below
        // would silently cut the value and derive a wrong stream.
        if (memLimit > SIZE_MAX)
            return fail(KeyError::Malformed);
        QByteArray stream(EncryptedSize, '\0');
        Wipe wipeStream{stream};
        if (crypto_pwhash_scryptsalsa208sha256(
                reinterpret_cast<unsigned char *>(stream.data()), size_t(stream.size()),
                password.data(), size_t(password.size()),
                reinterpret_cast<const unsigned char *>(bytes.constData() + SaltAt), opsLimit,
                size_t(memLimit))
            != 0)
            return fail(KeyError::CryptoUnavailable);
        // XOR undoes itself, so the same stream that encrypted the bytes restores them. A wrong
        // password raises no error here; it only leaves noise that the checks below must catch.
        for (qsizetype i = 0; i < EncryptedSize; ++i)
            bytes[KeyIdAt + i] = char(bytes[KeyIdAt + i] ^ stream[i]);
    }

    std::array<uint8_t, ChecksumSize> checksum{};
    crypto_generichash_state state;
    crypto_generichash_init(&state, nullptr, 0, checksum.size());
    // Hashes bytes 0 to 1 and then 54 to 125, 74 in all. The derivation, salt and limits are
    // skipped, so the checksum does not cover them. It has to run after decryption, as it is made
    // over the plain bytes.
    crypto_generichash_update(&state, reinterpret_cast<const unsigned char *>(bytes.constData()),
                              AlgorithmSize);
    crypto_generichash_update(&state,
                              reinterpret_cast<const unsigned char *>(bytes.constData() + KeyIdAt),
                              KeyIdSize + SecretSize);
    crypto_generichash_final(&state, checksum.data(), checksum.size());
    const auto *stored = reinterpret_cast<const unsigned char *>(bytes.constData() + ChecksumAt);
    // minisign -W leaves the checksum of a key without a password zero.
    const bool checksumOk = sodium_memcmp(stored, checksum.data(), checksum.size()) == 0
                            || (!encrypted && sodium_is_zero(stored, checksum.size()));

    // The secret key ends with its public half; deriving it again from the seed proves the
    // bytes are a key and not a decryption with the wrong password.
    std::array<uint8_t, crypto_sign_PUBLICKEYBYTES> derivedPublic{};
    std::array<uint8_t, crypto_sign_SECRETKEYBYTES> derivedSecret{};
    crypto_sign_seed_keypair(derivedPublic.data(), derivedSecret.data(),
                             reinterpret_cast<const unsigned char *>(bytes.constData() + SecretAt));
    const bool keyOk =
        sodium_memcmp(derivedPublic.data(), bytes.constData() + SecretAt + 32, derivedPublic.size())
        == 0;
    sodium_memzero(derivedSecret.data(), derivedSecret.size());
    // Both results are judged together, after the derived secret is wiped. With encryption, a
    // wrong password and a damaged file look the same, hence the shared error; without it, only
    // damage remains as a cause.
    if (!checksumOk || !keyOk)
        return fail(encrypted ? KeyError::WrongPassword : KeyError::Malformed);

    std::memcpy(key.m_keyId.data(), bytes.constData() + KeyIdAt, KeyIdSize);
    std::memcpy(key.m_secret.data(), bytes.constData() + SecretAt, SecretSize);
    return fail(KeyError::None);
}

QByteArray SecretKeyFile::write(const SecretKey &key)
{
    QByteArray bytes(DecodedSize, '\0');
    Wipe wipe{bytes};
    std::memcpy(bytes.data(), "Ed", AlgorithmSize);
    // KdfAt stays zero: no password.
    std::memcpy(bytes.data() + ChecksumAlgorithmAt, "B2", AlgorithmSize);
    // The salt is filled even though nothing is derived from it here; opslimit and memlimit stay
    // zero.
    randombytes_buf(bytes.data() + SaltAt, SaltSize);
    std::memcpy(bytes.data() + KeyIdAt, key.keyId().data(), KeyIdSize);
    std::memcpy(bytes.data() + SecretAt, key.secret().data(), SecretSize);
    crypto_generichash_state state;
    // The same two ranges as in read(), in the same order. A change on one side alone would make
    // read() refuse what this writes.
    crypto_generichash_init(&state, nullptr, 0, ChecksumSize);
    crypto_generichash_update(&state, reinterpret_cast<const unsigned char *>(bytes.constData()),
                              AlgorithmSize);
    crypto_generichash_update(&state,
                              reinterpret_cast<const unsigned char *>(bytes.constData() + KeyIdAt),
                              KeyIdSize + SecretSize);
    crypto_generichash_final(&state, reinterpret_cast<unsigned char *>(bytes.data() + ChecksumAt),
                             ChecksumSize);
    QByteArray encoded = bytes.toBase64();
    QByteArray text =
        UntrustedCommentPrefix.toByteArray() + "minisign encrypted secret key\n" + encoded + '\n';
    // The base64 form reveals the secret just as the raw bytes do, and Wipe covers only the
    // latter.
    sodium_memzero(encoded.data(), size_t(encoded.size()));
    return text;
}

} // namespace minisign
