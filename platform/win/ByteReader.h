#pragma once
// Little-endian reads from bytes that came from outside: every read is checked against the end,
// with offsets in 64 bits so that no sum of two file fields can wrap.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace win {

using Bytes = std::span<const std::uint8_t>;

class ByteReader {
public:
    explicit ByteReader(Bytes bytes) : m_bytes(bytes) {}

    std::uint64_t Size() const { return m_bytes.size(); }
    Bytes All() const { return m_bytes; }
    // True when [offset, offset + size) lies inside.
    bool Has(std::uint64_t offset, std::uint64_t size) const;
    std::optional<std::uint8_t> U8(std::uint64_t offset) const;
    std::optional<std::uint16_t> U16(std::uint64_t offset) const;
    std::optional<std::uint32_t> U32(std::uint64_t offset) const;
    std::optional<std::int32_t> I32(std::uint64_t offset) const;
    // The bytes [offset, offset + size); nullopt when any of them lies outside.
    std::optional<Bytes> Slice(std::uint64_t offset, std::uint64_t size) const;
    // From offset to the end, at most `size` bytes; nullopt when offset lies outside.
    std::optional<Bytes> SliceUpTo(std::uint64_t offset, std::uint64_t size) const;

private:
    Bytes m_bytes;
};

} // namespace win
