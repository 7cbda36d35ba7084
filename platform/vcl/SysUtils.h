#pragma once
// The run-time library's small helpers over the DOS namespace and text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vcl {

// A whole number as the run-time library reads one: optional leading blanks, an optional sign,
// then decimal digits or "0x"/"0X" or "$" and hexadecimal digits, up to the end of the text. Anything
// else, or a value beyond 32 bits, is not a number.
std::optional<std::int32_t> StrToInt(std::string_view text);
std::int32_t StrToIntDef(std::string_view text, std::int32_t fallback);
// The low 16 bits of a value, read as signed, as a 16-bit integer variable holds it.
constexpr std::int16_t Low16(std::int32_t value) { return std::int16_t(std::uint16_t(std::uint32_t(value) & 0xFFFF)); }

// True when the DOS path names an existing file.
bool FileExists(std::string_view dosPath);
// The current directory as a DOS path, without a trailing "\" (except at a drive's root).
std::string GetCurrentDir();

} // namespace vcl
