#pragma once

#include <QCoreApplication>
#include <QFileDevice>
#include <QList>
#include <QString>

namespace files {

// Qt's buffer, then the system's, so that the bytes are on the disk before a rename makes them
// the file; false when either fails (a full disk, a lost write).
bool flushToDisk(QFileDevice &file);

// Writes a file whole or not at all: the bytes go into a file beside it, which replaces the old
// one only after every byte was written and flushed to the disk. A failure leaves the old file as
// it was and no temporary file behind, and says why in Turkish ("diskte yeterli yer yok" when
// the disk is full).
class WholeFile
{
    Q_DECLARE_TR_FUNCTIONS(files::WholeFile)

public:
    struct Options
    {
        // Set on the file beside before any byte goes in (a secret key's 0600); none: the old
        // file's, or the usual ones for a new file.
        QFileDevice::Permissions permissions;
        // Never replace a file that exists by then (a key made meanwhile stays).
        bool keepExisting = false;
    };

    static bool write(const QString &path, const QByteArray &bytes, QString *error);
    static bool write(const QString &path, const QByteArray &bytes, QString *error,
                      const Options &options);

    struct Part
    {
        QString path;
        QByteArray bytes;
    };
    // Files that belong together (a file and its signature): every one is written beside and
    // flushed before the first replaces its old file, so a full disk leaves all the old ones.
    // On failure *failedPath names the file that could not be written.
    static bool writeTogether(const QList<Part> &parts, QString *error,
                              QString *failedPath = nullptr);
};

} // namespace files
