// The wallpaper list at dialog creation with 151 stored wallpapers, each a real file (the load
// checks that each exists): reading the settings file's Desktop section into the rows, and
// showing the rows in the pick list with their marks, as the first showing does. The goal:
// under 10 ms together.
#include "bench/BenchMachine.h"
#include "core/WallpaperList.h"
#include "config/WallpaperPage.h"
#include "core/ProgramState.h"
#include "platform/vcl/TIniFile.h"

#include <QWidget>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

// A prefix whose MORVANE.INI lists 151 wallpapers that exist, every third tiled.
class StoredWallpapers : public BenchMachine {
public:
    StoredWallpapers() : BenchMachine("wallpaper-load-bench", [](const fs::path& driveC) {
        const fs::path windows = driveC / "WINDOWS";
        fs::create_directories(windows);
        std::ofstream settings(windows / "MORVANE.INI");
        settings << "[Desktop]\r\n";
        for (int i = 0; i < WallpaperList::kMaxRows; ++i) {
            const std::string name = "PAPER" + std::to_string(i) + ".BMP";
            std::ofstream(windows / name) << "BM";
            settings << i << "=C:\\WINDOWS\\" << name << (i % 3 == 0 ? "^1" : "^0") << "\r\n";
        }
    })
    {
    }
};

void LoadAtDialogCreation(benchmark::State& run)
{
    StoredWallpapers stored;
    for (auto _ : run) {
        const vcl::TIniFile settings("MORVANE.INI");
        WallpaperList list;
        list.Load(settings);
        if (list.Count() != WallpaperList::kMaxRows)
            run.SkipWithError("rows missing");
    }
}

void ShowInThePickList(benchmark::State& run)
{
    StoredWallpapers stored;
    const vcl::TIniFile settings("MORVANE.INI");
    WallpaperList list;
    list.Load(settings);
    ProgramState state;
    QWidget tab;
    WallpaperPage page(&tab, list, state, nullptr);
    for (auto _ : run)
        page.ShowList();
}

BENCHMARK(LoadAtDialogCreation)->Unit(benchmark::kMillisecond);
BENCHMARK(ShowInThePickList)->Unit(benchmark::kMillisecond);

} // namespace
