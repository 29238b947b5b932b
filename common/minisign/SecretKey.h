#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QCoreApplication>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace minisign {

enum class KeyError {
    None,
    Malformed,            // not a minisign secret key file
    UnsupportedAlgorithm, // a key kind, key derivation or checksum minisign does not write
    WrongPassword,        // the checksum fails after decryption (or the key was damaged)
    CryptoUnavailable,    // libsodium could not be initialised, or memory for the derivation
};

// An Ed25519 secret key of minisign with its key id. The bytes are wiped when it goes; it is
// never written anywhere by this library.
class SecretKey
{
public:
    SecretKey() = default;
    ~SecretKey();
    SecretKey(const SecretKey &) = delete;
    SecretKey &operator=(const SecretKey &) = delete;

    const std::array<uint8_t, 8> &keyId() const { return m_keyId; }
    // The 64-byte libsodium secret key: the seed, then the public key.
    const std::array<uint8_t, 64> &secret() const { return m_secret; }
    std::array<uint8_t, 32> publicKey() const;
    // The key id as minisign prints it: 16 upper-case hexadecimal digits, last byte first.
    QString keyIdText() const;
    // The public key file minisign -G writes beside the secret key.
    QByteArray publicKeyFile() const;
    // The public key's base64 line alone, as minisign -P takes it.
    QByteArray publicKeyLine() const;

    // A new random key pair; false when libsodium cannot be initialised.
    static bool generate(SecretKey &key);

private:
    friend class SecretKeyFile;
    std::array<uint8_t, 8> m_keyId{};
    std::array<uint8_t, 64> m_secret{};
};

// A minisign secret key file as minisign -G writes it:
//   untrusted comment: TEXT
//   base64 of: "Ed", the key derivation ("Sc" scrypt, or two zero bytes without a password),
//   "B2", a 32-byte salt, opslimit and memlimit (8 bytes each, little endian), then the key id
//   (8), the secret key (64) and a BLAKE2b-256 checksum (32) of "Ed" || key id || secret key,
//   these last 104 bytes XORed with scrypt(password, salt) when encrypted.
class SecretKeyFile
{
    Q_DECLARE_TR_FUNCTIONS(minisign::SecretKeyFile)

public:
    // Whether the text is an encrypted key file (a password is needed); nothing when it is no
    // secret key file at all.
    static std::optional<bool> isEncrypted(QByteArrayView text);

    // Reads the key; the password is ignored for a key without one. On failure the key is left
    // wiped and errorString() says why.
    bool read(QByteArrayView text, QByteArrayView password, SecretKey &key);

    // The key as minisign -G -W writes it: no password, the checksum filled in, so that the
    // minisign tool signs with it too. The text holds the secret; the caller wipes it.
    static QByteArray write(const SecretKey &key);

    KeyError error() const { return m_error; }
    QString errorString() const { return m_errorString; }

private:
    bool fail(KeyError error);

    KeyError m_error = KeyError::None;
    QString m_errorString;
};

} // namespace minisign
