// The Screen Savers page's description list for a folder of 1,000 .SCR files: every file opened
// and read by the description reader, then the rows shown in the list. Goal: under 30 ms.
#include "config/SaverDescription.h"
#include "config/ScreenSaverList.h"
#include "config/ScreenSaverPage.h"
#include "controls/TLbxTabs.h"
#include "core/ProgramState.h"
#include "platform/dos/DosFolder.h"
#include "platform/dos/DosNamespace.h"
#include "platform/host/Host.h"
#include "platform/host/sim/SimHost.h"
#include "tests/config/SaverFile.h"

#include <QApplication>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr int kFiles = 1000;

// A prefix whose C:\SAVERS holds 1,000 saver files, one in ten of them a DOS program.
class SaverFolder {
public:
    SaverFolder() : m_prefix(fs::temp_directory_path() / ("saver-description-bench-" + std::to_string(::getpid())))
    {
        const fs::path savers = m_prefix / "drive_c" / "SAVERS";
        fs::create_directories(savers);
        for (int i = 0; i < kFiles; ++i) {
            const std::string bytes = i % 10 == 9 ? std::string("MZ") + std::string(200, '\0')
                                                  : configtest::SaverFile("SCRNSAVE : Saver number " + std::to_string(i));
            std::ofstream(savers / ("SAVER" + std::to_string(i) + ".SCR"), std::ios::binary) << bytes;
        }
        dos::DosNamespace::SetCurrent(std::make_unique<dos::DosNamespace>(m_prefix));
        host::Host::Install(&m_machine);
    }
    ~SaverFolder()
    {
        host::Host::Install(nullptr);
        dos::DosNamespace::SetCurrent(nullptr);
        fs::remove_all(m_prefix);
    }

private:
    fs::path m_prefix;
    host::SimHost m_machine;
};

constexpr const char* kFolder = "C:\\SAVERS";

void ReadTheDescriptions(benchmark::State& run)
{
    SaverFolder folder;
    const std::vector<std::string> names = dos::DosFolder::Files(kFolder, "*.scr");
    for (auto _ : run) {
        const std::vector<std::string> rows = DescriptionRows(kFolder, names);
        if (rows.size() != kFiles - kFiles / 10)
            run.SkipWithError("rows missing");
    }
}

void FillTheDescriptionList(benchmark::State& run)
{
    SaverFolder folder;
    ScreenSaverList list;
    ProgramState state;
    QWidget tab;
    TLbxTabs descriptions(&tab);
    ScreenSaverPage page(&tab, list, state, &descriptions);
    for (auto _ : run) {
        page.FillDescriptions(kFolder, dos::DosFolder::Files(kFolder, "*.scr"));
        if (descriptions.count() != kFiles - kFiles / 10)
            run.SkipWithError("rows missing");
    }
}

BENCHMARK(ReadTheDescriptions)->Unit(benchmark::kMillisecond);
BENCHMARK(FillTheDescriptionList)->Unit(benchmark::kMillisecond);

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
