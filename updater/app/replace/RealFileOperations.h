#pragma once

#include "FileOperations.h"

namespace replace {

class RealFileOperations : public FileOperations
{
public:
    bool exists(const QString &path) const override;
    bool rename(const QString &from, const QString &to) override;
    // Writes a temporary file in the target's folder and renames it over the target, so a full
    // disk or a failed read never leaves a half-written program file behind.
    bool copy(const QString &from, const QString &to,
              QFileDevice::Permissions permissions) override;
    std::optional<QFileDevice::Permissions> permissions(const QString &path) const override;
};

} // namespace replace
