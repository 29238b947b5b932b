#include "versioninfo/PeVersionReader.h"

#include "versioninfo/FixedFileInfo.h"

#include <algorithm>
#include <array>
#include <vector>

namespace travune::versioninfo {

namespace {

constexpr uint32_t RtVersion = 16;
constexpr uint32_t HighBit = 0x80000000u;
// A real version resource has one name and a handful of languages; these caps only keep a
// hostile directory from costing much time.
constexpr uint32_t MaxEntriesPerDirectory = 256;
constexpr size_t MaxCandidates = 64;

struct Section
{
    uint32_t virtualAddress = 0;
    uint32_t virtualSize = 0;
    uint32_t rawSize = 0;
    uint32_t rawOffset = 0;
};

class PeImage
{
public:
    explicit PeImage(ByteView file)
        : m_file(file)
    {
    }

    VersionResult read()
    {
        static constexpr std::array<uint8_t, 4> peSignature{'P', 'E', 0, 0};
        const auto lfanew = m_file.u32(0x3C);
        if (!lfanew || !m_file.startsWithAt(*lfanew, peSignature))
            return VersionResult::failure(VersionError::CorruptFile);

        const uint64_t coff = uint64_t(*lfanew) + 4;
        const auto sectionCount = m_file.u16(coff + 2);
        const auto optionalSize = m_file.u16(coff + 16);
        if (!sectionCount || !optionalSize)
            return VersionResult::failure(VersionError::CorruptFile);
        const auto optional = m_file.sub(coff + 20, *optionalSize);
        if (!optional)
            return VersionResult::failure(VersionError::CorruptFile);

        // The data directories follow the fields that differ between PE32 and PE32+.
        const auto magic = optional->u16(0);
        uint64_t countOffset = 0;
        if (magic == 0x10B)
            countOffset = 92;
        else if (magic == 0x20B)
            countOffset = 108;
        else
            return VersionResult::failure(VersionError::CorruptFile);
        const auto directoryCount = optional->u32(countOffset);
        if (!directoryCount)
            return VersionResult::failure(VersionError::CorruptFile);
        constexpr uint32_t resourceIndex = 2;
        if (*directoryCount <= resourceIndex)
            return VersionResult::failure(VersionError::NoVersionInfo);
        const uint64_t resourceEntry = countOffset + 4 + 8 * resourceIndex;
        const auto resourceRva = optional->u32(resourceEntry);
        const auto resourceSize = optional->u32(resourceEntry + 4);
        if (!resourceRva || !resourceSize)
            return VersionResult::failure(VersionError::CorruptFile);
        if (*resourceRva == 0 || *resourceSize == 0)
            return VersionResult::failure(VersionError::NoVersionInfo);

        if (!loadSections(coff + 20 + *optionalSize, *sectionCount))
            return VersionResult::failure(VersionError::CorruptFile);

        // Offsets inside the resource tree are relative to its root and may point anywhere in
        // the section that holds it, so the tree's window is the rest of that section.
        const auto tree = sectionTail(*resourceRva);
        if (!tree)
            return VersionResult::failure(VersionError::CorruptFile);
        return readResourceTree(*tree);
    }

private:
    bool loadSections(uint64_t tableOffset, uint16_t count)
    {
        const auto table = m_file.sub(tableOffset, uint64_t(count) * 40);
        if (!table)
            return false;
        m_sections.reserve(count);
        for (uint64_t i = 0; i < count; ++i) {
            const uint64_t at = i * 40;
            m_sections.push_back(Section{*table->u32(at + 12), *table->u32(at + 8),
                                         *table->u32(at + 16), *table->u32(at + 20)});
        }
        return true;
    }

    // The section whose virtual range holds rva, and rva's distance from its start.
    const Section *sectionFor(uint32_t rva, uint64_t &delta) const
    {
        for (const auto &s : m_sections) {
            const uint64_t extent = std::max(s.virtualSize, s.rawSize);
            if (rva >= s.virtualAddress && rva - s.virtualAddress < extent) {
                delta = rva - s.virtualAddress;
                return &s;
            }
        }
        return nullptr;
    }

    // File bytes from rva to the end of its section's raw data (cut at the end of the file).
    std::optional<ByteView> sectionTail(uint32_t rva) const
    {
        uint64_t delta = 0;
        const Section *s = sectionFor(rva, delta);
        if (!s || delta >= s->rawSize)
            return std::nullopt;
        const auto raw = m_file.tail(s->rawOffset);
        if (!raw)
            return std::nullopt;
        const auto inFile = raw->sub(0, std::min<uint64_t>(s->rawSize, raw->size()));
        return inFile->tail(delta);
    }

    // Exactly len file bytes at rva, all inside one section's raw data.
    std::optional<ByteView> mapRva(uint32_t rva, uint32_t len) const
    {
        const auto tail = sectionTail(rva);
        if (!tail)
            return std::nullopt;
        return tail->sub(0, len);
    }

    struct Entry
    {
        uint32_t name;
        uint32_t target;
    };

    // The entries of the directory at off, or nothing when its header or entries are cut off.
    static std::optional<std::vector<Entry>> directory(ByteView tree, uint64_t off)
    {
        const auto named = tree.u16(off + 12);
        const auto ids = tree.u16(off + 14);
        if (!named || !ids)
            return std::nullopt;
        const uint32_t count = std::min<uint32_t>(uint32_t(*named) + *ids, MaxEntriesPerDirectory);
        const auto entries = tree.sub(off + 16, uint64_t(count) * 8);
        if (!entries)
            return std::nullopt;
        std::vector<Entry> result;
        result.reserve(count);
        for (uint64_t i = 0; i < count; ++i)
            result.push_back(Entry{*entries->u32(i * 8), *entries->u32(i * 8 + 4)});
        return result;
    }

    VersionResult readResourceTree(ByteView tree) const
    {
        const auto types = directory(tree, 0);
        if (!types)
            return VersionResult::failure(VersionError::CorruptFile);

        // Type RT_VERSION, then every name, then every language: the data entries to try.
        std::vector<uint32_t> dataEntries;
        bool sawVersionType = false;
        for (const Entry &type : *types) {
            if (type.name != RtVersion || !(type.target & HighBit))
                continue;
            sawVersionType = true;
            const auto names = directory(tree, type.target & ~HighBit);
            if (!names)
                continue;
            for (const Entry &name : *names) {
                if (!(name.target & HighBit))
                    continue;
                const auto languages = directory(tree, name.target & ~HighBit);
                if (!languages)
                    continue;
                for (const Entry &language : *languages) {
                    if (!(language.target & HighBit) && dataEntries.size() < MaxCandidates)
                        dataEntries.push_back(language.target);
                }
            }
        }
        if (!sawVersionType)
            return VersionResult::failure(VersionError::NoVersionInfo);

        // The first readable block wins; when none is, the first failure is reported.
        std::optional<VersionResult> firstFailure;
        for (uint32_t entryOffset : dataEntries) {
            VersionResult r = readDataEntry(tree, entryOffset);
            if (r.ok())
                return r;
            if (!firstFailure)
                firstFailure = r;
        }
        return firstFailure ? *firstFailure
                            : VersionResult::failure(VersionError::CorruptVersionInfo);
    }

    VersionResult readDataEntry(ByteView tree, uint32_t entryOffset) const
    {
        const auto dataRva = tree.u32(entryOffset);
        const auto dataSize = tree.u32(uint64_t(entryOffset) + 4);
        if (!dataRva || !dataSize)
            return VersionResult::failure(VersionError::CorruptVersionInfo);
        const auto data = mapRva(*dataRva, *dataSize);
        if (!data)
            return VersionResult::failure(VersionError::CorruptVersionInfo);
        return readVersionInfo(*data);
    }

    // VS_VERSIONINFO: wLength, wValueLength, wType, the key L"VS_VERSION_INFO", padding to a
    // 32-bit boundary, then the fixed block as its value. Parsed inside its own wLength.
    static VersionResult readVersionInfo(ByteView data)
    {
        const auto length = data.u16(0);
        const auto valueLength = data.u16(2);
        if (!length || !valueLength)
            return VersionResult::failure(VersionError::CorruptVersionInfo);
        const auto block = data.sub(0, *length);
        if (!block)
            return VersionResult::failure(VersionError::CorruptVersionInfo);

        static constexpr char key[] = "VS_VERSION_INFO";
        std::array<uint8_t, sizeof(key) * 2> keyUtf16{};
        for (size_t i = 0; i < sizeof(key); ++i)
            keyUtf16[2 * i] = static_cast<uint8_t>(key[i]);
        constexpr uint64_t keyOffset = 6;
        if (!block->startsWithAt(keyOffset, keyUtf16))
            return VersionResult::failure(VersionError::CorruptVersionInfo);

        if (*valueLength == 0)
            return VersionResult::failure(VersionError::NoVersionInfo);
        if (*valueLength < FixedFileInfo::Size)
            return VersionResult::failure(VersionError::CorruptVersionInfo);
        const uint64_t valueOffset = (keyOffset + keyUtf16.size() + 3) & ~uint64_t(3);
        const auto value = block->sub(valueOffset, FixedFileInfo::Size);
        if (!value)
            return VersionResult::failure(VersionError::CorruptVersionInfo);
        return FixedFileInfo::parse(*value);
    }

    ByteView m_file;
    std::vector<Section> m_sections;
};

} // namespace

VersionResult PeVersionReader::read(std::span<const uint8_t> file)
{
    const ByteView view(file);
    if (!view.startsWithAt(0, std::array<uint8_t, 2>{'M', 'Z'}))
        return VersionResult::failure(VersionError::UnknownFormat);
    return PeImage(view).read();
}

} // namespace travune::versioninfo
