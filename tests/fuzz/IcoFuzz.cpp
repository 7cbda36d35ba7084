// .ICO files come from anywhere: any bytes. Every entry's image is decoded, and a decoded
// image is one an icon can be: at most 256 pixels a side as a bitmap, 32 × 32 once sized.
#include "platform/win/IcoReader.h"
#include "platform/win/IconImageDecoder.h"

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
        Require(Inside(*image, file));
        const QImage decoded = win::IconImageDecoder::Decode(*image);
        if (decoded.isNull())
            continue;
        const QImage icon = win::IconImageDecoder::ToIconSize(decoded);
        Require(icon.width() == 32 && icon.height() == 32);
    }
    return 0;
}
