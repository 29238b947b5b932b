#pragma once

#include <QString>

// The names of the META tags read from the update-information page. Names match
// case-sensitively; users of the component may replace any of them.
class TqvTagInfo
{
public:
    QString Author() const { return m_author; }
    void SetAuthor(const QString &value) { m_author = value; }
    QString Email() const { return m_email; }
    void SetEmail(const QString &value) { m_email = value; }
    QString ClientFileName() const { return m_clientFileName; }
    void SetClientFileName(const QString &value) { m_clientFileName = value; }
    QString Download() const { return m_download; }
    void SetDownload(const QString &value) { m_download = value; }
    QString ProductName() const { return m_productName; }
    void SetProductName(const QString &value) { m_productName = value; }
    QString Redirection() const { return m_redirection; }
    void SetRedirection(const QString &value) { m_redirection = value; }
    QString RunParameters() const { return m_runParameters; }
    void SetRunParameters(const QString &value) { m_runParameters = value; }
    QString Version() const { return m_version; }
    void SetVersion(const QString &value) { m_version = value; }

private:
    QString m_author = QStringLiteral("qvAuthor");
    QString m_email = QStringLiteral("qvEmail");
    // Not named after the property: pages in the field use this name.
    QString m_clientFileName = QStringLiteral("qvClientSideName");
    QString m_download = QStringLiteral("qvDownload");
    QString m_productName = QStringLiteral("qvProduct");
    QString m_redirection = QStringLiteral("qvRedirection");
    QString m_runParameters = QStringLiteral("qvRunParameters");
    QString m_version = QStringLiteral("qvVersion");
};
