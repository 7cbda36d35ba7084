// The floors of the layer: every include of the layer's own files points to the file's own floor
// or one below it, the class library does not go around the API to the hosts, and nothing in
// the layer includes the program's folders.
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Floor {
    std::string_view prefix;
    int level;
};

// Bottom to top; the longest prefix that matches a path gives its floor.
constexpr Floor kFloors[] = {
    {"platform/types/", 0},
    {"platform/LogCategories.", 0},
    // The context's header names its parts without their headers, so every floor may reach it;
    // its sources make the parts and sit at the top.
    {"platform/context/PlatformContext.h", 0},
    {"platform/profile/", 1},
    {"platform/dos/", 2},
    {"platform/host/", 3},
    {"platform/win/", 4},
    {"platform/vcl/", 5},
    {"platform/context/", 6},
};

// The class library stands on the API alone: it reaches the machine through win, never around it.
struct Bypass {
    std::string_view from;
    std::string_view to;
};
constexpr Bypass kBypasses[] = {{"platform/vcl/", "platform/host/"}};

constexpr std::string_view kProgramFolders[] = {"app/",  "launcher/", "config/",   "controls/", "hooklib/",
                                                "core/", "progman/",  "builtins/", "tests/",    "bench/"};

std::optional<int> FloorOf(std::string_view path)
{
    std::optional<Floor> best;
    for (const Floor& floor : kFloors)
        if (path.starts_with(floor.prefix) && (!best || floor.prefix.size() > best->prefix.size()))
            best = floor;
    if (!best)
        return std::nullopt;
    return best->level;
}

struct Include {
    std::string file; // relative to the source root, with '/'
    int line;
    std::string target;
};

// Every quoted include of every source and header under root/platform, in path order.
std::vector<Include> LayerIncludes(const fs::path& root)
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root / "platform"))
        if (entry.is_regular_file() && (entry.path().extension() == ".h" || entry.path().extension() == ".cpp"))
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    static const std::regex kInclude(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<Include> includes;
    for (const auto& file : files) {
        std::ifstream in(file);
        std::string text;
        for (int line = 1; std::getline(in, text); ++line)
            if (std::smatch match; std::regex_search(text, match, kInclude))
                includes.push_back({fs::relative(file, root).generic_string(), line, match[1]});
    }
    return includes;
}

// What breaks the order, one "file:line: ..." each.
std::vector<std::string> Violations(const fs::path& root)
{
    std::vector<std::string> found;
    for (const Include& include : LayerIncludes(root)) {
        const std::string where = include.file + ":" + std::to_string(include.line) + ": ";
        const auto from = FloorOf(include.file);
        if (!from) {
            found.push_back(where + "the file is on no floor of the layer");
            continue;
        }
        for (const std::string_view folder : kProgramFolders)
            if (include.target.starts_with(folder))
                found.push_back(where + "includes " + include.target + " from the program's folders");
        if (!include.target.starts_with("platform/"))
            continue;
        for (const Bypass& bypass : kBypasses)
            if (include.file.starts_with(bypass.from) && include.target.starts_with(bypass.to))
                found.push_back(where + "includes " + include.target + " around the API");
        const auto to = FloorOf(include.target);
        if (!to)
            found.push_back(where + "includes " + include.target + ", which is on no floor");
        else if (*to > *from)
            found.push_back(where + "includes " + include.target + " from floor " + std::to_string(*to) +
                            " above its own floor " + std::to_string(*from));
    }
    return found;
}

std::string Lines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines)
        text += line + "\n";
    return text;
}

TEST(LayerFloors, NamesEachUpwardOrProgramIncludeWithItsFileAndLine)
{
    const testsupport::TempDir root;
    root.Write("platform/types/WinTypes.h", "#pragma once\n#include <cstdint>\n");
    root.Write("platform/dos/DosPath.cpp",
               "#include \"platform/dos/DosPath.h\"\n\n#include \"platform/win/Kernel.h\"\n");
    root.Write("platform/vcl/TForm.cpp",
               "#include \"platform/types/WinTypes.h\"\n  #  include \"platform/host/Host.h\"\n");
    root.Write("platform/win/Shell.cpp", "#include \"core/TGroupItem.h\"\n#include \"platform/dos/DosPath.h\"\n");
    root.Write("platform/context/PlatformContext.h", "#pragma once\n#include \"platform/win/Hooks.h\"\n");
    root.Write("platform/context/PlatformContext.cpp", "#include \"platform/vcl/TApplication.h\"\n");
    root.Write("platform/host/sim/SimHost.cpp", "#include \"platform/win/MessageQueue.h\"\n");
    root.Write("platform/extra/Thing.h", "#pragma once\n#include \"platform/types/WinTypes.h\"\n");

    EXPECT_EQ(Lines(Violations(root.Path())),
              "platform/context/PlatformContext.h:2: includes platform/win/Hooks.h from floor 4 above its own floor 0\n"
              "platform/dos/DosPath.cpp:3: includes platform/win/Kernel.h from floor 4 above its own floor 2\n"
              "platform/extra/Thing.h:2: the file is on no floor of the layer\n"
              "platform/host/sim/SimHost.cpp:1: includes platform/win/MessageQueue.h from floor 4 "
              "above its own floor 3\n"
              "platform/vcl/TForm.cpp:2: includes platform/host/Host.h around the API\n"
              "platform/win/Shell.cpp:1: includes core/TGroupItem.h from the program's folders\n");
}

TEST(LayerFloors, TheLayersIncludesPointToTheirOwnFloorOrBelow)
{
    EXPECT_EQ(Lines(Violations(TESSALY_SOURCE_DIR)), "");
}

} // namespace
