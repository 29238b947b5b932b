/*
 * Finds the version block in an ELF image by walking its section headers. ElfVersionReader::read()
 * checks the leading bytes, then gives ElfImage a view in the file's byte order and the Layout for
 * its class. ElfImage::read() locates the header table, settles the section count and name table,
 * and scans for the wanted name. The first match decides the result, through
 * FixedFileInfo::parse() if its bytes can be reached.
 */
#include "versioninfo/ElfVersionReader.h"

#include "versioninfo/FixedFileInfo.h"

#include <array>

namespace travune::versioninfo {

namespace {

// A section of this type occupies no bytes in the file, so neither the name table nor the version
// section may have it.
constexpr uint32_t ShtNobits = 8;
constexpr uint16_t ShnXindex = 0xFFFF;

// Lets one reader serve both classes. Header offsets count from the start of the file, section
// offsets from the start of an entry; minEntry is the smallest entry size accepted.
struct Layout
{
    // Header fields
    uint64_t shoff, shentsize, shnum, shstrndx;
    // Section header fields
    uint64_t minEntry, name, type, offset, size, link;
    bool wide;
};

// The values are positional, so a member added to or moved within Layout changes what both lines
// mean.
constexpr Layout Elf32{0x20, 0x2E, 0x30, 0x32, 40, 0, 4, 16, 20, 24, false};
constexpr Layout Elf64{0x28, 0x3A, 0x3C, 0x3E, 64, 0, 4, 24, 32, 40, true};

struct SectionHeader
{
    uint32_t name = 0;
    uint32_t type = 0;
    uint64_t offset = 0;
    uint64_t size = 0;
    uint32_t link = 0;
};

class ElfImage
{
public:
    ElfImage(ByteView file, const Layout &layout)
        : m_file(file)
        , m_layout(layout)
    {
    }

    VersionResult read()
    {
        const auto shoff = word(m_file, m_layout.shoff);
        const auto entsize = m_file.u16(m_layout.shentsize);
        const auto shnum = m_file.u16(m_layout.shnum);
        const auto shstrndx = m_file.u16(m_layout.shstrndx);
        if (!shoff || !entsize || !shnum || !shstrndx)
            return VersionResult::failure(VersionError::CorruptFile);
        // Zero means the file has no section header table, which is legal, so this is missing
        // version information and not corruption.
        if (*shoff == 0)
            return VersionResult::failure(VersionError::NoVersionInfo);
        // Entries may be longer than the known fields but not shorter. This also rules out zero,
        // by which the later checks divide.
        if (*entsize < m_layout.minEntry)
            return VersionResult::failure(VersionError::CorruptFile);
        m_shoff = *shoff;
        m_entsize = *entsize;

        // With many sections, the real count and string-table index live in section 0.
        uint64_t count = *shnum;
        uint64_t strndx = *shstrndx;
        if (count == 0 || strndx == ShnXindex) {
            // The real count is not known yet, so a count of 1 admits just section 0.
            const auto first = section(0, 1);
            if (!first)
                return VersionResult::failure(VersionError::CorruptFile);
            if (count == 0)
                count = first->size;
            if (strndx == ShnXindex)
                strndx = first->link;
        }
        // Dividing avoids an overflowing product: a 1000-byte file with its table at 800 and
        // 64-byte entries has room for 200 / 64 = 3 sections. This also bounds the scan below.
        if (m_shoff > m_file.size() || count > (m_file.size() - m_shoff) / m_entsize)
            return VersionResult::failure(VersionError::CorruptFile);

        // A count of zero or an index past the last section yields nothing here and is reported as
        // corrupt.
        const auto strtabHeader = section(strndx, count);
        if (!strtabHeader || strtabHeader->type == ShtNobits)
            return VersionResult::failure(VersionError::CorruptFile);
        const auto strtab = m_file.sub(strtabHeader->offset, strtabHeader->size);
        if (!strtab)
            return VersionResult::failure(VersionError::CorruptFile);

        // The wanted name with its terminating NUL.
        std::array<uint8_t, sizeof(ElfVersionReader::SectionName)> wanted{};
        // Including the NUL keeps a longer name that merely begins with the wanted one from
        // matching.
        for (size_t i = 0; i < wanted.size(); ++i)
            wanted[i] = static_cast<uint8_t>(ElfVersionReader::SectionName[i]);

        for (uint64_t i = 0; i < count; ++i) {
            const auto header = section(i, count);
            if (!header)
                return VersionResult::failure(VersionError::CorruptFile);
            // A name offset outside the string table is simply no match, so the scan goes on.
            if (!strtab->startsWithAt(header->name, wanted))
                continue;
            // From here the section is identified, so problems are reported as corrupt version
            // information, not as a corrupt file.
            if (header->type == ShtNobits || header->size < FixedFileInfo::Size)
                return VersionResult::failure(VersionError::CorruptVersionInfo);
            const auto block = m_file.sub(header->offset, FixedFileInfo::Size);
            if (!block)
                return VersionResult::failure(VersionError::CorruptVersionInfo);
            return FixedFileInfo::parse(*block);
        }
        return VersionResult::failure(VersionError::NoVersionInfo);
    }

private:
    // A field that is 32-bit in ELF32 and 64-bit in ELF64.
    std::optional<uint64_t> word(ByteView v, uint64_t off) const
    {
        if (m_layout.wide)
            return v.u64(off);
        const auto w = v.u32(off);
        return w ? std::optional<uint64_t>(*w) : std::nullopt;
    }

    std::optional<SectionHeader> section(uint64_t index, uint64_t count) const
    {
        // Keeps the offset sum below from wrapping; section 0 can be read before read() has
        // checked m_shoff against the file size.
        if (index >= count || index > (UINT64_MAX - m_shoff) / m_entsize)
            return std::nullopt;
        const auto entry = m_file.sub(m_shoff + index * m_entsize, m_layout.minEntry);
        if (!entry)
            return std::nullopt;
        const auto name = entry->u32(m_layout.name);
        const auto type = entry->u32(m_layout.type);
        const auto offset = word(*entry, m_layout.offset);
        const auto size = word(*entry, m_layout.size);
        const auto link = entry->u32(m_layout.link);
        if (!name || !type || !offset || !size || !link)
            return std::nullopt;
        return SectionHeader{*name, *type, *offset, *size, *link};
    }

    ByteView m_file;
    // Refers to one of the namespace-level constants, which outlive the image.
    const Layout &m_layout;
    uint64_t m_shoff = 0;
    uint64_t m_entsize = 0;
};

} // namespace

VersionResult ElfVersionReader::read(std::span<const uint8_t> file)
{
    static constexpr std::array<uint8_t, 4> magic{0x7F, 'E', 'L', 'F'};
    const ByteView probe(file);
    if (!probe.startsWithAt(0, magic))
        return VersionResult::failure(VersionError::UnknownFormat);
    const auto elfClass = probe.u8(4);
    const auto data = probe.u8(5);
    // Class 1 is 32-bit and 2 is 64-bit; data 1 is little-endian and 2 is big-endian. The magic
    // has already matched, so other values mean a corrupt file, not an unknown format.
    if (!elfClass || !data || (*elfClass != 1 && *elfClass != 2) || (*data != 1 && *data != 2))
        return VersionResult::failure(VersionError::CorruptFile);
    const ByteView view(file, *data == 1 ? ByteView::Endian::Little : ByteView::Endian::Big);
    return ElfImage(view, *elfClass == 1 ? Elf32 : Elf64).read();
}

} // namespace travune::versioninfo
