#pragma once

#include "replace/FileOperations.h"

class QFile;

namespace travune::replace {

class RealFileOperations : public FileOperations
{
public:
    bool exists(const QString &path) const override;
    QString resolve(const QString &path) const override;
    bool rename(const QString &from, const QString &to) override;
    QString stage(const QString &from, const QString &nearFile) override;
    bool remove(const QString &path) override;
    // Writes a new file in the target's folder and renames it over the target, so a full disk
    // or a failed read never leaves a half-written program file behind. A folder that takes no
    // new file (while the program file itself is writable) gets the target overwritten in
    // place instead, with the old content put back should that fail.
    bool copy(const QString &from, const QString &to, const FileAttributes &attributes) override;
    std::optional<FileAttributes> attributes(const QString &path) const override;

private:
    bool copyBeside(QFile &source, const QString &to, const FileAttributes &attributes);
    bool overwriteInPlace(QFile &source, const QString &to);
};

} // namespace travune::replace
