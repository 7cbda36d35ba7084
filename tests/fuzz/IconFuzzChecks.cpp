/*
 * Aborts on the first broken rule, so callers have no result to inspect. RequireModuleIcons checks
 * that icon and group views lie inside the file before it parses a group or decodes an image.
 */
#include "tests/fuzz/IconFuzzChecks.h"

#include "platform/win/IcoReader.h"
#include "platform/win/IconImageDecoder.h"

#include <cstdlib>

namespace fuzzcheck {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

bool Inside(win::Bytes part, win::Bytes whole)
{
    // An empty view may hold a null or unrelated pointer, so it is accepted before the addresses
    // are compared.
    return part.empty() || (part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size());
}

void RequireIconImage(win::Bytes image)
{
    const QImage decoded = win::IconImageDecoder::Decode(image);
    if (decoded.isNull())
        return;
    constexpr int kSide = win::IconImageDecoder::kIconSize;
    Require(win::IconImageDecoder::ToIconSize(decoded).size() == QSize(kSide, kSide));
}

void RequireModuleIcons(win::Bytes file, const win::IconResources& resources)
{
    for (const auto& [id, icon] : resources.icons)
        Require(Inside(icon, file));
    for (win::Bytes group : resources.groups) {
        Require(Inside(group, file));
        const auto entries = win::IcoReader::ReadGroup(group);
        if (!entries)
            continue;
        // An entry whose id matches no icon resource is passed over, not treated as a failure.
        for (const win::IconDirEntry& entry : *entries)
            if (const auto icon = resources.icons.find(entry.id); icon != resources.icons.end())
                RequireIconImage(icon->second);
    }
}

} // namespace fuzzcheck
