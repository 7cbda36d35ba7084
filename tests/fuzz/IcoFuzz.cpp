// .ICO files come from anywhere: any bytes. Every entry's image is decoded, and a decoded
// image is one an icon can be: at most 256 pixels a side as a bitmap, 32 × 32 once sized.
#include "platform/win/IcoReader.h"
#include "platform/win/IconImageDecoder.h"
#include "tests/fuzz/IconFuzzChecks.h"

#include <cstddef>
#include <cstdint>

using fuzzcheck::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const win::Bytes file(data, size);
    const auto entries = win::IcoReader::ReadIconFile(file);
    if (!entries)
        return 0;
    Require(6 + entries->size() * 16 <= size);
    const auto order = win::IcoReader::Preference(*entries, win::IconImageDecoder::kIconSize);
    Require(order.size() == entries->size());
    for (std::size_t i : order) {
        Require(i < entries->size());
        const auto image = win::IcoReader::ImageOf(file, (*entries)[i]);
        if (!image)
            continue;
        Require(fuzzcheck::Inside(*image, file));
        fuzzcheck::RequireIconImage(*image);
    }
    return 0;
}
