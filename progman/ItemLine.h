#pragma once
// The lines of a group reply in Program Manager's layout: the group's description line
//   "name",group file,item count,show command
// and one line per item
//   "title","command line",directory,icon file,x,y,icon index,shortcut,minimize
// Readers take these apart at every comma and double quote, so a line must stay one line and
// within kMaxLine bytes, and its title must hold neither.
#include "progman/ProgramGroup.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace progman {

// Readers cut longer texts, and a cut line loses its last fields.
inline constexpr std::size_t kMaxLine = 255;

// A name or title that can stand between the quotes: line breaks and other control bytes
// become spaces, a double quote a single one, a comma a semicolon; cut to fit kMaxLine.
std::string CleanName(std::string_view text);
// The item's line; a title too long for the line is shortened. nullopt when even an empty
// title leaves the line too long.
std::optional<std::string> FormatItemLine(const ProgramItem& item);
std::string FormatGroupLine(const ProgramGroup& group, std::size_t itemCount);

} // namespace progman
