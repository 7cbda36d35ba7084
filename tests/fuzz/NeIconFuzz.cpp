// 16-bit modules come from old disks and downloads: any bytes after the MZ header's pointer.
// The resource walk ends, every view it gives lies inside the file, and the groups' images
// decode or are refused.
#include "platform/win/ByteReader.h"
#include "platform/win/IcoReader.h"
#include "platform/win/IconImageDecoder.h"
#include "platform/win/NeResourceReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

bool Inside(win::Bytes part, win::Bytes whole)
{
    return part.empty() || (part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const win::Bytes file(data, size);
    const std::uint32_t neHeader = win::ByteReader(file).U32(0x3C).value_or(0);
    const win::IconResources resources = win::NeResourceReader::ReadIcons(file, neHeader);
    for (const auto& [id, icon] : resources.icons)
        Require(Inside(icon, file));
    for (win::Bytes group : resources.groups) {
        Require(Inside(group, file));
        const auto entries = win::IcoReader::ReadGroup(group);
        if (!entries)
            continue;
        for (const win::IconDirEntry& entry : *entries) {
            const auto icon = resources.icons.find(entry.id);
            if (icon == resources.icons.end())
                continue;
            const QImage decoded = win::IconImageDecoder::Decode(icon->second);
            Require(decoded.isNull() || win::IconImageDecoder::ToIconSize(decoded).size() == QSize(32, 32));
        }
    }
    return 0;
}
