#pragma once

#include <QCoreApplication>
#include <QString>

namespace bell {

// The XDG autostart entry that starts Belvane with the session, minimised to the notification
// area, on the same data folder: $XDG_CONFIG_HOME/autostart/belvane.desktop (~/.config when
// XDG_CONFIG_HOME is unset or not absolute).
class AutostartEntry
{
    Q_DECLARE_TR_FUNCTIONS(bell::AutostartEntry)

public:
    static QString path();
    // The Exec value: the program and its options, quoted as desktop entries require.
    static QString execLine(const QString &program, const QString &dataDir);

    bool isEnabled() const;
    // Writes the entry (replacing an older one of ours) for the program file and data folder.
    bool enable(const QString &program, const QString &dataDir);
    // Removes the entry; no entry is no error.
    bool disable();
    QString errorString() const;

private:
    QString m_error;
};

} // namespace bell
