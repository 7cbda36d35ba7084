#pragma once
// Text rules shared by the profile parser and the profile functions: blanks and case-blind
// names; cuts go through the layer's one UTF-8-safe cut.
#include "platform/types/CutUtf8.h"

#include <cstddef>
#include <string_view>

namespace profile {

// Longest value a profile read returns, and longest section or key name that is compared.
constexpr std::size_t kMaxValue = 255;
constexpr std::size_t kMaxName = 127;

// ^Z (the DOS end-of-file mark) counts as a blank, as in files that editors padded with it.
inline bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f' || c == '\x1a';
}
std::string_view TrimBlanks(std::string_view text);
std::string_view TrimTrailingBlanks(std::string_view text);
// A name as it is compared: blanks trimmed, cut at kMaxName.
std::string_view NameOf(std::string_view text);
// Names compared without ASCII case.
char FoldCase(char c);
bool EqualNoCase(std::string_view a, std::string_view b);
bool LessNoCase(std::string_view a, std::string_view b);

} // namespace profile
