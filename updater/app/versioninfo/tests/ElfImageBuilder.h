#pragma once

#include <QByteArray>

#include <cstdint>

// Writes small ELF files for the reader's tests: a null section, a version section and the
// section-name table, in either class and byte order, with knobs that break one thing each.
struct ElfImageBuilder
{
    bool is64 = true;
    bool bigEndian = false;
    bool withVersionSection = true;
    QByteArray sectionName = ".qvversion";
    QByteArray block;                // the version section's bytes
    uint32_t versionSectionType = 1; // SHT_PROGBITS
    bool extendedNumbering = false; // e_shnum 0 and e_shstrndx SHN_XINDEX, real values in section 0
    int64_t shoffOverride = -1;
    int shstrndxOverride = -1;
    int64_t versionSizeOverride = -1;
    int64_t versionOffsetOverride = -1;

    // A little-endian fixed file-information block of version a.b.c.d.
    static QByteArray fixedBlock(uint16_t a, uint16_t b, uint16_t c, uint16_t d);

    QByteArray build() const;

private:
    void put(QByteArray &out, qsizetype at, uint64_t value, int width) const;
};
