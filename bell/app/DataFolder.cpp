/*
 * Prepares the data folder and enters it, so that relative file names used afterwards resolve
 * inside it.
 */
#include "app/DataFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace bell {

bool enterDataFolder(const QString &folder, QString *error)
{
    // mkpath() also succeeds for an existing folder; the working directory changes only as the
    // last step, so a failure leaves it untouched.
    if (QDir().mkpath(folder) && QFileInfo(folder).isDir() && QDir::setCurrent(folder))
        return true;
    *error = QCoreApplication::translate("bell::DataFolder",
                                         "Veri klasörü oluşturulamadı ya da açılamadı:\n%1")
                 .arg(QDir::toNativeSeparators(folder));
    return false;
}

} // namespace bell
