// The Screen Savers page's description list for a folder of 1,000 .SCR files: every file opened
// and read by the description reader, then the rows shown in the list. Goal: under 30 ms.
#include "bench/BenchMachine.h"
#include "config/SaverDescription.h"
#include "core/ScreenSaverList.h"
#include "config/ScreenSaverPage.h"
#include "controls/TLbxTabs.h"
#include "core/ProgramState.h"
#include "platform/dos/DosFolder.h"
#include "tests/support/SaverFile.h"

#include <QWidget>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int kFiles = 1000;

// A prefix whose C:\SAVERS holds 1,000 saver files, one in ten of them a DOS program.
class SaverFolder : public BenchMachine {
public:
    SaverFolder() : BenchMachine("saver-description-bench", [](const fs::path& driveC) {
        const fs::path savers = driveC / "SAVERS";
        fs::create_directories(savers);
        for (int i = 0; i < kFiles; ++i) {
            const std::string bytes = i % 10 == 9 ? std::string("MZ") + std::string(200, '\0')
                                                  : testsupport::SaverFile("SCRNSAVE : Saver number " + std::to_string(i));
            std::ofstream(savers / ("SAVER" + std::to_string(i) + ".SCR"), std::ios::binary) << bytes;
        }
    })
    {
    }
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
