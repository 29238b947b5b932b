#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include <functional>
#include <optional>

namespace travune::publish {

struct PublishRequest
{
    QString file;           // the release: a program file with a version block
    QString secretKey;      // minisign secret key file (minisign -G)
    QString publicKey;      // its public key; empty: beside the secret key
    QString baseUrl;        // where FILE will be downloaded from, without its name
    QString page;           // the update-information page to write
    QString notes;          // release notes file (plain text or simple HTML); empty: keep the body
    QString productName;    // empty: the page's
    QString author;         // empty: the page's
    QString email;          // empty: the page's
    QString clientFileName; // empty: the page's, or FILE's name for a new page
};

// One release: checks that installed copies would take it, signs FILE into FILE.minisig,
// writes the page, and checks both as a client would before either replaces what was there.
// Nothing is written when any step fails.
class Publisher
{
    Q_DECLARE_TR_FUNCTIONS(travune::publish::Publisher)

public:
    // Asked only for an encrypted key; nothing means no password could be had, and why says
    // why not.
    using PasswordSource = std::function<std::optional<QByteArray>(QString &why)>;

    bool publish(const PublishRequest &request, const PasswordSource &password);
    QString errorString() const { return m_errorString; }
    // What was published, for the publisher.
    QString summary() const { return m_summary; }

    // The public key file beside a secret key, as key tools name the pair: a.key or a.sec
    // with a.pub.
    static QString publicKeyBeside(const QString &secretKey);

private:
    bool fail(const QString &message);

    QString m_errorString;
    QString m_summary;
};

} // namespace travune::publish
