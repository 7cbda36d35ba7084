#pragma once
// The one cut of text to a byte limit that never splits a UTF-8 sequence, for every part of the
// system that stores or shows text of a fixed size (profile values, fields, item lines, titles).
#include <cstddef>
#include <string_view>

// The first max bytes of text, less a well-formed UTF-8 sequence that the cut would split. Bytes
// that belong to no well-formed sequence (text from an old 8-bit code page) are cut as bytes.
std::string_view CutUtf8(std::string_view text, std::size_t max);
