/*
 * Gives the version readers a window on bytes they do not own, together with a byte order.
 * contains() is the range test behind the reads and sub-windows, and the multi-byte reads share
 * read(). A sub-window keeps the byte order and counts offsets from its own start. Only a span is
 * stored, so the bytes must outlive every view of them.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace travune::versioninfo {

// A bounds-checked window on untrusted file bytes. Every read either lies wholly inside the
// window or yields nothing; offsets are 64-bit so that 64-bit ELF fields cannot wrap.
class ByteView
{
public:
    enum class Endian { Little, Big };

    ByteView() = default;
    explicit ByteView(std::span<const uint8_t> bytes, Endian endian = Endian::Little)
        : m_bytes(bytes)
        , m_endian(endian)
    {
    }

    uint64_t size() const { return m_bytes.size(); }
    std::span<const uint8_t> bytes() const { return m_bytes; }
    Endian endian() const { return m_endian; }

    // Avoids off + len, which can wrap: with size 10, off 8 and len 2^64-1 the sum would be 7 and
    // pass, while here len exceeds 2 and fails. The first test keeps the subtraction from
    // wrapping.
    bool contains(uint64_t off, uint64_t len) const { return off <= size() && len <= size() - off; }

    std::optional<ByteView> sub(uint64_t off, uint64_t len) const
    {
        if (!contains(off, len))
            return std::nullopt;
        return ByteView(m_bytes.subspan(static_cast<size_t>(off), static_cast<size_t>(len)),
                        m_endian);
    }

    // The bytes from off to the end of the window.
    std::optional<ByteView> tail(uint64_t off) const
    {
        // Guards the subtraction below. An offset equal to size() is allowed and gives an empty
        // window.
        if (off > size())
            return std::nullopt;
        return sub(off, size() - off);
    }

    std::optional<uint8_t> u8(uint64_t off) const
    {
        if (!contains(off, 1))
            return std::nullopt;
        return m_bytes[static_cast<size_t>(off)];
    }
    std::optional<uint16_t> u16(uint64_t off) const
    {
        const auto v = read(off, 2);
        return v ? std::optional<uint16_t>(static_cast<uint16_t>(*v)) : std::nullopt;
    }
    std::optional<uint32_t> u32(uint64_t off) const
    {
        const auto v = read(off, 4);
        return v ? std::optional<uint32_t>(static_cast<uint32_t>(*v)) : std::nullopt;
    }
    std::optional<uint64_t> u64(uint64_t off) const { return read(off, 8); }

    // True when the bytes at off equal the given ones.
    bool startsWithAt(uint64_t off, std::span<const uint8_t> expected) const
    {
        if (!contains(off, expected.size()))
            return false;
        for (size_t i = 0; i < expected.size(); ++i) {
            if (m_bytes[static_cast<size_t>(off) + i] != expected[i])
                return false;
        }
        return true;
    }

private:
    std::optional<uint64_t> read(uint64_t off, unsigned width) const
    {
        if (!contains(off, width))
            return std::nullopt;
        uint64_t value = 0;
        const auto *p = m_bytes.data() + off;
        for (unsigned i = 0; i < width; ++i) {
            // Bytes 12 34 (hex) get shifts 0 and 8 in little-endian order, giving 0x3412, and
            // shifts 8 and 0 in big-endian order, giving 0x1234.
            const unsigned shift = m_endian == Endian::Little ? 8 * i : 8 * (width - 1 - i);
            value |= static_cast<uint64_t>(p[i]) << shift;
        }
        return value;
    }

    std::span<const uint8_t> m_bytes;
    Endian m_endian = Endian::Little;
};

} // namespace travune::versioninfo
