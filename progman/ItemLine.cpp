#include "progman/ItemLine.h"

#include "platform/types/CutUtf8.h"

namespace progman {

namespace {

bool IsControl(char c)
{
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
}

// The text with its control bytes as spaces, so that it stays on its line.
std::string OneLine(std::string_view text)
{
    std::string line(text);
    for (char& c : line)
        if (IsControl(c))
            c = ' ';
    return line;
}

} // namespace

std::string CleanName(std::string_view text)
{
    std::string name = OneLine(CutUtf8(text, kMaxLine));
    for (char& c : name) {
        if (c == '"')
            c = '\'';
        else if (c == ',')
            c = ';';
    }
    return name;
}

std::optional<std::string> FormatItemLine(const ProgramItem& item)
{
    // The command line sits between quotes too; its commas are parameters and stay.
    std::string command = OneLine(item.commandLine);
    for (char& c : command)
        if (c == '"')
            c = '\'';
    const std::string rest = "\"" + command + "\"," + OneLine(item.directory) + "," + OneLine(item.iconPath) + ","
        + std::to_string(item.x) + "," + std::to_string(item.y) + "," + std::to_string(item.iconIndex) + ","
        + std::to_string(item.hotkey) + "," + (item.minimize ? "1" : "0");
    const std::size_t frame = rest.size() + 3; // the title's quotes and its comma
    if (frame > kMaxLine)
        return std::nullopt;
    const std::string title = CleanName(CutUtf8(item.title, kMaxLine - frame));
    return "\"" + title + "\"," + rest;
}

std::string FormatGroupLine(const ProgramGroup& group, std::size_t itemCount)
{
    return "\"" + CleanName(group.name) + "\"," + OneLine(group.groupFile) + "," + std::to_string(itemCount) + ","
        + std::to_string(group.showCommand);
}

} // namespace progman
