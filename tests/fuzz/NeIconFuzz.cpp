// 16-bit modules come from old disks and downloads: any bytes after the MZ header's pointer.
// The resource walk ends, every view it gives lies inside the file, and the groups' images
// decode or are refused.
#include "platform/win/ByteReader.h"
#include "platform/win/NeResourceReader.h"
#include "tests/fuzz/IconFuzzChecks.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const win::Bytes file(data, size);
    const std::uint32_t neHeader = win::ByteReader(file).U32(0x3C).value_or(0);
    fuzzcheck::RequireModuleIcons(file, win::NeResourceReader::ReadIcons(file, neHeader));
    return 0;
}
