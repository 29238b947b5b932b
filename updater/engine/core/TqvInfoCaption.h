#pragma once

#include <QCoreApplication>
#include <QString>

// Run-time captions of the information dialog's two buttons and its checkbox.
class TqvInfoCaption
{
    Q_DECLARE_TR_FUNCTIONS(TqvInfoCaption)

public:
    QString OkButton() const { return m_okButton; }
    void SetOkButton(const QString &value) { m_okButton = value; }
    QString CancelButton() const { return m_cancelButton; }
    void SetCancelButton(const QString &value) { m_cancelButton = value; }
    QString CheckForUpdate() const { return m_checkForUpdate; }
    void SetCheckForUpdate(const QString &value) { m_checkForUpdate = value; }

private:
    QString m_okButton = tr("&Tamam");
    QString m_cancelButton = tr("&Vazgeç");
    // The component's own default, misspelling included: forms store their own text.
    QString m_checkForUpdate = tr("Gelecekte yeni sürüm kotrolü yap");
};
