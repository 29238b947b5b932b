#pragma once

#include <QCoreApplication>
#include <QString>

namespace bell {

// The XDG autostart entry that starts Belvane with the session, minimised to the notification
// area, on one data folder. Each data folder has an entry of its own,
// $XDG_CONFIG_HOME/autostart/belvane-<hash of the folder>.desktop (~/.config when
// XDG_CONFIG_HOME is unset or not absolute), so that folders are started, shown and removed
// apart. An entry of the older single name, belvane.desktop, counts as the entry of the folder
// its Exec line starts.
class AutostartEntry
{
    Q_DECLARE_TR_FUNCTIONS(bell::AutostartEntry)

public:
    explicit AutostartEntry(const QString &dataDir);

    // The entry's file for the data folder.
    static QString path(const QString &dataDir);
    // The Exec value: the program and its options, quoted as desktop entries require.
    static QString execLine(const QString &program, const QString &dataDir);

    // True when the session starts this data folder.
    bool isEnabled() const;
    // Writes this folder's entry (replacing an older one of ours) for the program file.
    bool enable(const QString &program);
    // Removes this folder's entry; no entry is no error. Other folders' entries stay.
    bool disable();
    QString errorString() const;

private:
    // The older single entry, when it starts this folder.
    bool olderEntryIsOurs() const;

    QString m_dataDir;
    QString m_error;
};

} // namespace bell
