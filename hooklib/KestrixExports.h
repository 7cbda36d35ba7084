#pragma once
// The library's export table. The build makes the linker's version script from these rows, so
// they decide what the library exports; the ordinals are kept as the interface numbers them
// (an ELF library binds by name).
#include <array>
#include <cstdint>
#include <string_view>

namespace hooklib {

struct KestrixExport {
    std::uint16_t ordinal;
    std::string_view name;
};

// One row per line in this form: the build reads them.
inline constexpr std::array<KestrixExport, 8> kKestrixExports{{
    {1, "WEP"},
    {2, "INSTALLMOUSEHOOK"},
    {3, "INSTALLSOUNDHOOK"},
    {4, "ISSOUNDHOOKINSTALLED"},
    {5, "CHECKBRINGTOTOP"},
    {6, "CHECKSOUND"},
    {7, "MOUSEHOOKPROC"},
    {8, "SOUNDHOOKPROC"},
}};

} // namespace hooklib
