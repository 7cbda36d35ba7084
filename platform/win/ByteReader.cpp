/*
 * Reads little-endian numbers and slices from a byte span, answering nullopt instead of reading
 * past the end. The reads ask Has first, except SliceUpTo, which checks the offset and shortens
 * the size.
 */
#include "platform/win/ByteReader.h"

#include <algorithm>

namespace win {

bool ByteReader::Has(std::uint64_t offset, std::uint64_t size) const
{
    // Subtracting avoids a sum that could wrap, and the first test keeps the difference from going
    // below zero. Of 10 bytes, offset 8 allows size 2 but not 3.
    return offset <= Size() && size <= Size() - offset;
}

std::optional<std::uint8_t> ByteReader::U8(std::uint64_t offset) const
{
    if (!Has(offset, 1))
        return std::nullopt;
    return m_bytes[offset];
}

std::optional<std::uint16_t> ByteReader::U16(std::uint64_t offset) const
{
    if (!Has(offset, 2))
        return std::nullopt;
    return std::uint16_t(m_bytes[offset] | (m_bytes[offset + 1] << 8));
}

std::optional<std::uint32_t> ByteReader::U32(std::uint64_t offset) const
{
    if (!Has(offset, 4))
        return std::nullopt;
    return std::uint32_t(m_bytes[offset]) | (std::uint32_t(m_bytes[offset + 1]) << 8)
        | (std::uint32_t(m_bytes[offset + 2]) << 16) | (std::uint32_t(m_bytes[offset + 3]) << 24);
}

std::optional<std::int32_t> ByteReader::I32(std::uint64_t offset) const
{
    const auto value = U32(offset);
    if (!value)
        return std::nullopt;
    return std::int32_t(*value);
}

std::optional<Bytes> ByteReader::Slice(std::uint64_t offset, std::uint64_t size) const
{
    if (!Has(offset, size))
        return std::nullopt;
    return m_bytes.subspan(offset, size);
}

std::optional<Bytes> ByteReader::SliceUpTo(std::uint64_t offset, std::uint64_t size) const
{
    // An offset exactly at the end is accepted and gives an empty slice.
    if (offset > Size())
        return std::nullopt;
    return m_bytes.subspan(offset, std::min<std::uint64_t>(size, Size() - offset));
}

} // namespace win
