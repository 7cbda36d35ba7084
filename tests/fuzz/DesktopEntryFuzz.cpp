// Desktop entries are written by every package and by hand: any bytes.
#include "progman/DesktopEntryReader.h"
#include "progman/DesktopEntrySource.h"
#include "progman/ItemLine.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Input that the reader rejects is a valid outcome; the checks below concern only entries it
    // accepts.
    const auto entry = progman::DesktopEntryReader::ReadData(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!entry)
        return 0;
    static const std::set<std::string> groups{"Sound & Video", "Programming", "Education", "Games", "Graphics",
                                              "Internet", "Office", "Science", "Settings", "System Tools",
                                              "Accessories", "Other"};
    // Whatever the categories say, even none at all, the group must be one of this fixed set.
    if (!groups.count(progman::DesktopEntrySource::GroupName(entry->categories)))
        std::abort();
    // A semicolon left inside a category would mean that the list wasn't fully split.
    for (const auto& category : entry->categories)
        if (category.empty() || category.find(';') != std::string::npos)
            std::abort();
    progman::ProgramItem item;
    item.title = entry->name;
    item.commandLine = "Z:\\usr\\share\\applications\\fuzz.desktop";
    item.iconPath = entry->icon;
    item.directory = entry->workingDirectory;
    // Formatting may yield no line, but a line it does yield must fit kMaxLine and hold no line
    // break, which would split one item in two.
    if (const auto line = progman::FormatItemLine(item))
        if (line->size() > progman::kMaxLine || line->find_first_of("\r\n") != std::string::npos)
            std::abort();
    return 0;
}
