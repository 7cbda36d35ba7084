#pragma once
// Text rules shared by the profile parser and the profile functions: blanks, case-blind names
// and cuts that never split a UTF-8 sequence.
#include <cstddef>
#include <string_view>

namespace profile {

// Longest value a profile read returns, and longest section or key name that is compared.
constexpr std::size_t kMaxValue = 255;
constexpr std::size_t kMaxName = 127;

bool IsBlank(char c);
std::string_view TrimBlanks(std::string_view text);
std::string_view TrimTrailingBlanks(std::string_view text);
// The first max bytes of text, less a UTF-8 sequence that the cut would split.
std::string_view CutUtf8(std::string_view text, std::size_t max);
// A name as it is compared: blanks trimmed, cut at kMaxName.
std::string_view NameOf(std::string_view text);
bool EqualNoCase(std::string_view a, std::string_view b);

// Hash and equality for names compared without ASCII case.
struct NoCaseHash {
    std::size_t operator()(std::string_view text) const;
};
struct NoCaseEqual {
    bool operator()(std::string_view a, std::string_view b) const { return EqualNoCase(a, b); }
};

} // namespace profile
