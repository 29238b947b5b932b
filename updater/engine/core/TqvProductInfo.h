#pragma once

#include "core/TqvVersionFormat.h"

#include <QString>

// What the component knows about the installed product: where its update page is,
// which version is installed and how versions compare.
class TqvProductInfo
{
public:
    TqvProductInfo();

    QString URL() const { return m_url; }
    // An address without a scheme gets "http://" in front; one that names its own
    // scheme (http, https, ...) is stored as given.
    void SetURL(const QString &value);

    QString Version() const { return m_version; }
    void SetVersion(const QString &value) { m_version = value; }

    TqvVersionFormat VersionFormat() const { return m_versionFormat; }
    void SetVersionFormat(TqvVersionFormat value) { m_versionFormat = value; }

private:
    QString m_url;
    QString m_version = QStringLiteral("1.0");
    TqvVersionFormat m_versionFormat = vfStandard;
};
