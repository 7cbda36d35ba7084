// 151 reads of the Desktop section through the INI-file object (warm cache, unchanged file)
// against one parse of the same 2,000-line file, the cost that a cold read pays. The goal:
// the 151 reads cost at most twice one parse.
#include "platform/context/PlatformContext.h"
#include "platform/profile/ProfileDocument.h"
#include "platform/profile/ProfileEngine.h"
#include "platform/vcl/TIniFile.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The keys are the numbers 0 to 150. SettingsText writes them and DesktopKeys asks for them, so
// both must use this one count.
constexpr int kDesktopKeys = 151;
constexpr int kLines = 2000;

// Sections before and after Desktop, CRLF like a Windows file, kLines lines in all.
std::string SettingsText()
{
    std::string text;
    int lines = 0;
    // Counts while it appends, so the last section can be filled up to an exact total.
    const auto line = [&](const std::string& content) {
        text += content + "\r\n";
        ++lines;
    };
    line("[WindowSettings]");
    // The value is worked out before the line is counted: Top is written when one line exists and
    // gets 3, Left gets 6, and AlwaysOnTop gets 24.
    for (const char* key : {"Top", "Left", "Height", "Width", "SndTimer", "BMPTimer", "SSTimer", "AlwaysOnTop"})
        line(std::string(key) + "=" + std::to_string(lines * 3));
    line("");
    line("[LaunchBtns]");
    for (int i = 0; i < 16; ++i)
        line("Launch(" + std::to_string(i) + ")=\"Item " + std::to_string(i) +
             "\",\"C:\\WINDOWS\\NOTEPAD.EXE\",C:\\WINDOWS,C:\\WINDOWS\\NOTEPAD.EXE,0,0,0,0,0");
    const char* events[] = {"SystemAsterisk", "SystemDefault", "SystemExclamation", "SystemExit"};
    for (const char* event : events) {
        line("");
        line(std::string("[sounds.") + event + "]");
        for (int i = 0; i < 150; ++i)
            line(std::to_string(i) + "=C:\\WINDOWS\\MEDIA\\WAVE" + std::to_string(i) + ".WAV");
    }
    line("");
    line("[Desktop]");
    for (int i = 0; i < kDesktopKeys; ++i)
        line(std::to_string(i) + "=C:\\WINDOWS\\WALL" + std::to_string(i) + ".BMP^1");
    line("");
    line("[ScreenSaver]");
    // Padding that stops one short of kLines to leave room for the closing comment. 790 lines
    // stand before it, so it adds 1,209 entries, and a change to the sections above alters only
    // that number.
    for (int i = 0; lines < kLines - 1; ++i)
        line(std::to_string(i) + "=Saver number " + std::to_string(i) + "^C:\\WINDOWS\\SAVER" + std::to_string(i) +
             ".SCR");
    line("; end");
    return text;
}

// A prefix of its own with the settings file as C:\WINDOWS\BENCH.INI.
class Machine {
public:
    Machine()
    {
        std::string pattern = (fs::temp_directory_path() / "tessaly-bench-XXXXXX").string();
        // mkdtemp creates the folder and writes its real name over the X's in place, so pattern is
        // the path to use from here on.
        if (!::mkdtemp(pattern.data()))
            std::abort();
        m_root = pattern;
        m_context.emplace(m_root / "prefix");
        m_file = m_root / "prefix" / "drive_c" / "WINDOWS" / "BENCH.INI";
        // Written after the context is made: nothing here creates the WINDOWS folder, and the
        // stream needs it to be there.
        std::ofstream(m_file, std::ios::binary) << SettingsText();
    }
    ~Machine()
    {
        m_context.reset();
        // With an error code a failed removal doesn't throw, which in a destructor would end the
        // program.
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }
    const fs::path& File() const { return m_file; }

private:
    fs::path m_root;
    fs::path m_file;
    std::optional<platform::PlatformContext> m_context;
};

Machine& TheMachine()
{
    // Made at the first call and shared by the three benchmarks, so the file is written once. It
    // is dropped when the program exits.
    static Machine machine;
    return machine;
}

std::vector<std::string> DesktopKeys()
{
    std::vector<std::string> keys;
    for (int i = 0; i < kDesktopKeys; ++i)
        keys.push_back(std::to_string(i));
    return keys;
}

void Read151KeysThroughTIniFile(benchmark::State& state)
{
    // Called for its effect alone: the context must exist before the INI object is used.
    TheMachine();
    const auto keys = DesktopKeys();
    const vcl::TIniFile ini("BENCH.INI");
    // Reading the last key proves that the whole section is there and warms the cache before
    // timing starts. After SkipWithError the timed loop doesn't run.
    if (ini.ReadString("Desktop", "150", "") != "C:\\WINDOWS\\WALL150.BMP^1")
        state.SkipWithError("the settings file was not found");
    // One iteration is all 151 reads, so its time compares directly with one iteration of
    // ParseTheFileOnce.
    for (auto _ : state)
        for (const auto& key : keys)
            benchmark::DoNotOptimize(ini.ReadString("Desktop", key, ""));
}
BENCHMARK(Read151KeysThroughTIniFile)->Unit(benchmark::kMicrosecond);

void Read151KeysFromTheEngine(benchmark::State& state)
{
    // Calls TheMachine() before Current() is asked for below. These reads pass the host path
    // straight to the engine, so the difference from the benchmark above is the cost of going
    // through TIniFile.
    const fs::path file = TheMachine().File();
    const auto keys = DesktopKeys();
    auto& engine = platform::PlatformContext::Current().Profiles();
    for (auto _ : state)
        for (const auto& key : keys)
            benchmark::DoNotOptimize(engine.ReadString(file, "Desktop", key));
}
BENCHMARK(Read151KeysFromTheEngine)->Unit(benchmark::kMicrosecond);

void ParseTheFileOnce(benchmark::State& state)
{
    std::ostringstream bytes;
    // The bytes are fetched outside the loop, so only the parsing is timed and not the disk.
    bytes << std::ifstream(TheMachine().File(), std::ios::binary).rdbuf();
    const std::string text = bytes.str();
    for (auto _ : state) {
        const profile::ProfileDocument document{text};
        benchmark::DoNotOptimize(document.KeyNames("Desktop").size());
    }
    state.counters["lines"] = kLines;
    state.counters["bytes"] = double(text.size());
}
BENCHMARK(ParseTheFileOnce)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
