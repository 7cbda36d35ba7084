// One wallpaper change to a 1920 x 1080 picture on the desktop host, as the changer makes it: the
// tile mark, then SystemParametersInfo to record and to announce. The goal: under 50 ms, and
// never a whole 250 ms tick. Needs an X display, e.g. xvfb-run -s "-screen 0 1920x1080x24".
#include "platform/context/PlatformContext.h"
#include "platform/dos/DosNamespace.h"
#include "platform/host/desktop/DesktopHost.h"
#include "platform/win/Profile.h"
#include "platform/win/System.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

// A picture with detail in every row, so that no reader or painter takes a short cut.
void WritePicture(const fs::path& file, QImage::Format format)
{
    QImage picture(1920, 1080, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x & 0xFF, y & 0xFF, (x ^ y) & 0xFF));
    picture.convertToFormat(format).save(QString::fromStdString(file.string()), "BMP");
}

// Each iteration changes to the other of two pictures of the kind, so every change paints.
void Change(benchmark::State& state, const std::string& kind, const char* tile)
{
    std::string paths[] = {"C:\\WINDOWS\\" + kind + "A.BMP", "C:\\WINDOWS\\" + kind + "B.BMP"};
    int next = 0;
    for (auto _ : state) {
        std::string& path = paths[next];
        next ^= 1;
        win::WritePrivateProfileString("Desktop", "TileWallPaper", tile, "win.ini");
        win::SystemParametersInfo(win::SPI_SETDESKWALLPAPER, 0, path.data(), win::SPIF_UPDATEINIFILE);
        win::SystemParametersInfo(win::SPI_SETDESKWALLPAPER, 0, path.data(), win::SPIF_SENDWININICHANGE);
    }
}

void BM_ChangeCentred24Bit(benchmark::State& state) { Change(state, "FULLHD24", "0"); }
void BM_ChangeTiled24Bit(benchmark::State& state) { Change(state, "FULLHD24", "1"); }
void BM_ChangeCentred8Bit(benchmark::State& state) { Change(state, "FULLHD8", "0"); }
BENCHMARK(BM_ChangeCentred24Bit)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ChangeTiled24Bit)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ChangeCentred8Bit)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "wallpaper-bench: needs an X display (DISPLAY is not set)\n");
        return 1;
    }
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    QGuiApplication application(argc, argv);
    const fs::path prefix = fs::temp_directory_path() / ("wallpaper-bench-" + std::to_string(getpid()));
    std::optional<platform::PlatformContext> context;
    context.emplace(prefix, [] { return std::make_unique<host::DesktopHost>(); });
    const fs::path windows = *context->Dos().ToHost("C:\\WINDOWS");
    for (const char* copy : {"A", "B"}) {
        WritePicture(windows / ("FULLHD24" + std::string(copy) + ".BMP"), QImage::Format_RGB888);
        WritePicture(windows / ("FULLHD8" + std::string(copy) + ".BMP"), QImage::Format_Indexed8);
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    context.reset();
    fs::remove_all(prefix);
    return 0;
}
