/*
 * Assembles an ELF image in one buffer: zeroed header, version block, section names, padding, then
 * the section table. The header fields are filled in last, once the offsets are known. put()
 * follows the chosen byte order, while fixedBlock() is little-endian whatever that order is.
 */
#include "ElfImageBuilder.h"

#include <QList>

namespace {

void putLe(QByteArray &out, qsizetype at, uint64_t value, int width)
{
    for (int i = 0; i < width; ++i)
        out[at + i] = char((value >> (8 * i)) & 0xFF);
}

} // namespace

QByteArray ElfImageBuilder::fixedBlock(uint16_t a, uint16_t b, uint16_t c, uint16_t d)
{
    QByteArray blk(52, '\0');
    putLe(blk, 0, 0xFEEF04BD, 4);
    putLe(blk, 4, 0x00010000, 4);
    putLe(blk, 8, (uint32_t(a) << 16) | b, 4);
    putLe(blk, 12, (uint32_t(c) << 16) | d, 4);
    putLe(blk, 16, (uint32_t(a) << 16) | b, 4);
    putLe(blk, 20, (uint32_t(c) << 16) | d, 4);
    putLe(blk, 36, 1, 4);
    return blk;
}

void ElfImageBuilder::put(QByteArray &out, qsizetype at, uint64_t value, int width) const
{
    for (int i = 0; i < width; ++i) {
        // 0x0102 in two bytes becomes 01 02 in big-endian order and 02 01 otherwise.
        const int shift = bigEndian ? 8 * (width - 1 - i) : 8 * i;
        out[at + i] = char((value >> shift) & 0xFF);
    }
}

QByteArray ElfImageBuilder::build() const
{
    const int headerSize = is64 ? 64 : 52;
    const int entrySize = is64 ? 64 : 40;
    const int word = is64 ? 8 : 4;

    // Offset 0 is the empty name of the null section. With the default name, the version section's
    // name starts at 1 and .shstrtab at 12.
    QByteArray strtab("\0", 1);
    const uint32_t versionName = uint32_t(strtab.size());
    strtab += sectionName;
    strtab += '\0';
    const uint32_t strtabName = uint32_t(strtab.size());
    strtab += QByteArray(".shstrtab\0", 10);

    QByteArray out(headerSize, '\0');
    const qsizetype blockOffset = out.size();
    out += block;
    const qsizetype strtabOffset = out.size();
    out += strtab;
    while (out.size() % 8)
        out += '\0';
    // A 52-byte block and the default name put the table at 144 in a 64-bit image (64 + 52 + 22,
    // padded) and at 128 in a 32-bit one.
    const qsizetype shoff = out.size();

    struct Sec
    {
        uint32_t name, type;
        uint64_t offset, size;
        uint32_t link;
    };
    QList<Sec> sections{{0, 0, 0, 0, 0}};
    if (withVersionSection) {
        // A negative override means the true value is written.
        sections.append({versionName, versionSectionType,
                         uint64_t(versionOffsetOverride >= 0 ? versionOffsetOverride : blockOffset),
                         uint64_t(versionSizeOverride >= 0 ? versionSizeOverride : block.size()),
                         0});
    }
    const int strtabIndex = int(sections.size());
    sections.append({strtabName, 3, uint64_t(strtabOffset), uint64_t(strtab.size()), 0});
    // Has to come before the entries are written below. With three sections, entry 0 carries size
    // 3 and link 2.
    if (extendedNumbering) {
        sections[0].size = sections.size();
        sections[0].link = strtabIndex;
    }

    out += QByteArray(entrySize * sections.size(), '\0');
    for (int i = 0; i < sections.size(); ++i) {
        const qsizetype at = shoff + qsizetype(i) * entrySize;
        const Sec &s = sections[i];
        put(out, at, s.name, 4);
        put(out, at + 4, s.type, 4);
        put(out, at + (is64 ? 24 : 16), s.offset, word);
        put(out, at + (is64 ? 32 : 20), s.size, word);
        put(out, at + (is64 ? 40 : 24), s.link, 4);
    }

    out[0] = char(0x7F);
    out[1] = 'E';
    out[2] = 'L';
    out[3] = 'F';
    out[4] = char(is64 ? 2 : 1);
    out[5] = char(bigEndian ? 2 : 1);
    out[6] = 1;
    put(out, 16, 2, 2); // ET_EXEC
    put(out, is64 ? 0x28 : 0x20, uint64_t(shoffOverride >= 0 ? shoffOverride : shoff), word);
    put(out, is64 ? 0x3A : 0x2E, entrySize, 2);
    put(out, is64 ? 0x3C : 0x30, extendedNumbering ? 0 : sections.size(), 2);
    put(out, is64 ? 0x3E : 0x32,
        extendedNumbering ? 0xFFFF : (shstrndxOverride >= 0 ? shstrndxOverride : strtabIndex), 2);
    return out;
}
