#pragma once
// The checks the icon-reader fuzz targets share: a failed one aborts, which libFuzzer reports.
#include "platform/win/IconResources.h"

namespace fuzzcheck {

void Require(bool condition);
// Whether the view lies inside the whole (an empty view always does).
bool Inside(win::Bytes part, win::Bytes whole);
// A decoded image is one an icon can be: refused, or 32 × 32 once sized.
void RequireIconImage(win::Bytes image);
// A module's resource walk: every view lies inside the file, and each group's images decode
// or are refused.
void RequireModuleIcons(win::Bytes file, const win::IconResources& resources);

} // namespace fuzzcheck
