#pragma once
// Taking one field out of a text divided by a separator of any length.
#include <cstdint>
#include <string>
#include <string_view>

// Texts are at most this long throughout; longer ones are cut.
constexpr std::size_t kMaxText = 255;

// The first kMaxText bytes of a text, backed off so no UTF-8 sequence is split.
std::string_view CutText(std::string_view text);

// Field n (from 1) of the text: the part between the (n-1)-th and the n-th separator, the rest
// of the text after the last one, and empty for n < 1 or past the last field.
std::string GetField(std::string_view text, std::string_view separator, std::int16_t n);
// The same field as a view into the text, for callers that must not allocate.
std::string_view FieldView(std::string_view text, std::string_view separator, std::int16_t n);
