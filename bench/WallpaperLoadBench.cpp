// The wallpaper list at dialog creation with 151 stored wallpapers, each a real file (the load
// checks that each exists): reading the settings file's Desktop section into the rows, and
// showing the rows in the pick list with their marks, as the first showing does. The goal:
// under 10 ms together.
#include "config/WallpaperList.h"
#include "config/WallpaperPage.h"
#include "core/ProgramState.h"
#include "platform/dos/DosNamespace.h"
#include "platform/host/Host.h"
#include "platform/host/sim/SimHost.h"
#include "platform/vcl/TIniFile.h"

#include <QApplication>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

// A prefix whose MORVANE.INI lists 151 wallpapers that exist, every third tiled.
class StoredWallpapers {
public:
    StoredWallpapers() : m_prefix(fs::temp_directory_path() / ("wallpaper-load-bench-" + std::to_string(::getpid())))
    {
        const fs::path windows = m_prefix / "drive_c" / "WINDOWS";
        fs::create_directories(windows);
        std::ofstream settings(windows / "MORVANE.INI");
        settings << "[Desktop]\r\n";
        for (int i = 0; i < WallpaperList::kMaxRows; ++i) {
            const std::string name = "PAPER" + std::to_string(i) + ".BMP";
            std::ofstream(windows / name) << "BM";
            settings << i << "=C:\\WINDOWS\\" << name << (i % 3 == 0 ? "^1" : "^0") << "\r\n";
        }
        settings.close();
        dos::DosNamespace::SetCurrent(std::make_unique<dos::DosNamespace>(m_prefix));
        host::Host::Install(&m_machine);
    }
    ~StoredWallpapers()
    {
        host::Host::Install(nullptr);
        dos::DosNamespace::SetCurrent(nullptr);
        fs::remove_all(m_prefix);
    }

private:
    fs::path m_prefix;
    host::SimHost m_machine;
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

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
