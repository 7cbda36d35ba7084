/*
 * Follows the offset at 0x3C to the NE header and collects the names its reference table points
 * to. One read outside the file discards the whole list, so the caller gets every name or none.
 */
#include "platform/win/NeModuleReferences.h"

namespace win {

namespace {

constexpr std::uint64_t kNewHeaderField = 0x3C;
constexpr std::uint16_t kMzSignature = 0x5A4D;
constexpr std::uint16_t kNeSignature = 0x454E;
constexpr std::uint64_t kReferenceCountField = 0x1E;
constexpr std::uint64_t kReferenceTableField = 0x28;
constexpr std::uint64_t kImportedNamesField = 0x2A;

} // namespace

std::optional<std::vector<std::string>> NeModuleReferences::Read(Bytes file)
{
    const ByteReader in(file);
    const auto newHeader = in.U32(kNewHeaderField);
    // An empty optional is unequal to either signature, so a file too short for them fails here
    // too.
    if (in.U16(0) != kMzSignature || !newHeader || in.U16(*newHeader) != kNeSignature)
        return std::nullopt;
    const std::uint64_t ne = *newHeader;
    const auto count = in.U16(ne + kReferenceCountField);
    const auto references = in.U16(ne + kReferenceTableField);
    const auto names = in.U16(ne + kImportedNamesField);
    // Only missing fields fail; a count of 0 gives an empty list.
    if (!count || !references || !names)
        return std::nullopt;
    std::vector<std::string> modules;
    for (std::uint64_t i = 0; i < *count; ++i) {
        const auto offset = in.U16(ne + *references + 2 * i);
        // With the header at 0x80, names at 0x60 and offset 9, the length byte is at 0xE9 and the
        // text starts at 0xEA.
        const std::uint64_t at = ne + *names + offset.value_or(0);
        const auto length = offset ? in.U8(at) : std::nullopt;
        const auto name = length ? in.Slice(at + 1, *length) : std::nullopt;
        if (!name)
            return std::nullopt;
        modules.emplace_back(reinterpret_cast<const char*>(name->data()), name->size());
    }
    return modules;
}

} // namespace win
