// The configuration dialog's OK with full lists: 16 launch entries, 151 wallpapers, 151 screen
// savers and 7 events with 64 waves each, saved over a settings file that already holds them, on
// a simulated machine with real files. The goal: under 50 ms.
#include "core/ProgramLists.h"
#include "config/ConfigSave.h"
#include "core/ProgramState.h"
#include "core/TGroupItem.h"
#include "platform/context/PlatformContext.h"
#include "platform/host/sim/SimHost.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

// Each name becomes a level 1 row of the sounds outline and also the stem of its wave files, such
// as SystemHand0.WAV to SystemHand63.WAV.
constexpr const char* kEvents[] = {"SystemAsterisk", "SystemDefault", "SystemExclamation", "SystemExit",
                                   "SystemHand",     "SystemQuestion", "SystemStart"};

ProgramLists FullLists()
{
    ProgramLists lists;
    for (int i = 0; i < 16; ++i) {
        const std::string title = "Program " + std::to_string(i);
        // The text form that TGroupItem is built from. For i = 3 it reads "Program
        // 3","C:\APPS\PROG3.EXE",C:\APPS,C:\APPS\PROG3.EXE,0,0,0,0,0, with only the first two
        // fields quoted.
        const std::string line = "\"" + title + "\",\"C:\\APPS\\PROG" + std::to_string(i) +
                                 ".EXE\",C:\\APPS,C:\\APPS\\PROG" + std::to_string(i) + ".EXE,0,0,0,0,0";
        lists.Launch.Append({title, std::make_shared<TGroupItem>(line)});
    }
    std::vector<WallpaperRow> wallpapers;
    std::vector<std::string> savers;
    for (int i = 0; i < 151; ++i) {
        const std::string n = std::to_string(i);
        // The flag is set on rows 0, 3, 6 up to 150, which is 51 of the 151, so both values get
        // saved.
        wallpapers.push_back({"PAPER" + n + ".BMP\tC:\\WINDOWS\\PAPER" + n + ".BMP", i % 3 == 0});
        savers.push_back("Saver number " + n + "\t^\tC:\\WINDOWS\\SAVER" + n + ".SCR");
    }
    lists.Wallpapers.Assign(std::move(wallpapers));
    lists.Savers.Assign(std::move(savers));
    std::vector<OutlineRow> rows;
    // Order carries the tree: an event's waves follow it directly at level 2. Seven events with 64
    // waves each give 7 + 448 = 455 rows.
    for (const char* event : kEvents) {
        rows.push_back({1, event});
        for (int w = 0; w < 64; ++w)
            rows.push_back({2, "C:\\WINDOWS\\MEDIA\\" + std::string(event) + std::to_string(w) + ".WAV"});
    }
    lists.Sounds.Assign(std::move(rows));
    return lists;
}

void DialogOkWithFullLists(benchmark::State& run)
{
    // The process id keeps two runs at the same time out of each other's folder.
    const fs::path prefix = fs::temp_directory_path() / ("config-save-bench-" + std::to_string(::getpid()));
    fs::create_directories(prefix / "drive_c" / "WINDOWS");
    // The unnamed stream closes at the end of this statement, so WIN.INI is complete on disk
    // before the context is made.
    std::ofstream(prefix / "drive_c" / "WINDOWS" / "WIN.INI") << "[windows]\r\nScreenSaveActive=0\r\n";
    std::optional<platform::PlatformContext> context;
    context.emplace(prefix, [] { return std::make_unique<host::SimHost>(); });

    ProgramState state;
    state.Lists = FullLists();
    GeneralSetupChoice choice;
    choice.colorDown[0] = true;
    SaveConfiguration(state, 38, choice); // the file holds the lists, as at a second OK
    for (auto _ : run) {
        choice.ssChange = !choice.ssChange; // every OK changes something
        SaveConfiguration(state, 38, choice);
    }

    // Destroyed before its folder is removed, so nothing of the context outlives the files it
    // works on.
    context.reset();
    fs::remove_all(prefix);
}

BENCHMARK(DialogOkWithFullLists)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
