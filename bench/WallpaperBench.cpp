// One wallpaper change to a 1920 x 1080 picture on the desktop host, as the changer makes it: the
// tile mark, then SystemParametersInfo to record and to announce. The goal: under 50 ms, and
// never a whole 250 ms tick. The change goes the session's way, so the same program measures
// each one when run in its session (bench/wallpaper-ways.sh starts them): the X root window
// (needs an X display, e.g. xvfb-run -s "-screen 0 1920x1080x24"), GNOME's settings, sway's
// background, and with --stand-in=shell or --stand-in=portal a stand-in of Plasma's shell or of
// the portal on the session bus that answers at once, so that only our side is timed.
#include "platform/context/PlatformContext.h"
#include "platform/dos/DosNamespace.h"
#include "platform/host/desktop/DesktopHost.h"
#include "platform/win/Profile.h"
#include "platform/win/System.h"

#include <benchmark/benchmark.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QGuiApplication>
#include <QImage>
#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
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

// A 4-bit picture, which desktops are handed as a PNG copy: Qt writes no 4-bit bitmaps, so the
// file is made here, sixteen grey levels in diagonal bands.
void Write4BitPicture(const fs::path& file)
{
    constexpr int kWidth = 1920, kHeight = 1080, kRow = kWidth / 2;
    const auto le = [](std::string& out, std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out += char((value >> (8 * i)) & 0xFF);
    };
    std::string bytes = "BM";
    le(bytes, 14 + 40 + 64 + kRow * kHeight, 4);
    le(bytes, 0, 4);
    le(bytes, 14 + 40 + 64, 4);
    for (const std::uint32_t field : {40u, std::uint32_t(kWidth), std::uint32_t(kHeight)})
        le(bytes, field, 4);
    le(bytes, 1, 2);
    le(bytes, 4, 2);
    for (int i = 0; i < 6; ++i)
        le(bytes, i == 4 ? 16 : 0, 4);
    for (int i = 0; i < 16; ++i)
        le(bytes, std::uint32_t(i * 17 * 0x010101), 4);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; x += 2)
            bytes += char((((x + y) / 8) & 0xF) << 4 | (((x + 1 + y) / 8) & 0xF));
    std::ofstream(file, std::ios::binary) << bytes;
}

// Answers every call at once with an empty reply, as a desktop service whose own work is aside.
class StandIn : public QDBusVirtualObject {
public:
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        return connection.send(message.createReply());
    }
    QString introspect(const QString&) const override { return {}; }
};

// Each iteration changes to the other of two pictures of the kind, so every change paints.
void Change(benchmark::State& state, const std::string& kind, const char* tile)
{
    std::string paths[] = {"C:\\WINDOWS\\" + kind + "A.BMP", "C:\\WINDOWS\\" + kind + "B.BMP"};
    int next = 0;
    for (auto _ : state) {
        // Untimed: the event loop's turn, in which started programs that ended (the compositor's
        // background programs replaced) are collected.
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        std::string& path = paths[next];
        next ^= 1;
        win::WritePrivateProfileString("Desktop", "TileWallPaper", tile, "win.ini");
        win::SystemParametersInfo(win::SPI_SETDESKWALLPAPER, 0, path.data(), win::SPIF_UPDATEINIFILE);
        win::SystemParametersInfo(win::SPI_SETDESKWALLPAPER, 0, path.data(), win::SPIF_SENDWININICHANGE);
    }
}

// A 4-bit picture changed to for the first time: its PNG copy is written in the change.
void BM_ChangeCentred4BitNewCopy(benchmark::State& state)
{
    const fs::path file = *platform::PlatformContext::Current().Dos().ToHost("C:\\WINDOWS\\FULLHD4.BMP");
    std::string path = "C:\\WINDOWS\\FULLHD4.BMP";
    auto modified = fs::last_write_time(file);
    for (auto _ : state) {
        state.PauseTiming();
        QCoreApplication::processEvents();
        // Another time stamp is another picture to the copies, so this change writes one.
        modified += std::chrono::seconds(1);
        fs::last_write_time(file, modified);
        state.ResumeTiming();
        win::WritePrivateProfileString("Desktop", "TileWallPaper", "0", "win.ini");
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
BENCHMARK(BM_ChangeCentred4BitNewCopy)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "wallpaper-bench: needs an X display (DISPLAY is not set)\n");
        return 1;
    }
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    QGuiApplication application(argc, argv);
    // The stand-in serves from a thread of its own, so that the change's blocking call is answered.
    const char* standIn = nullptr;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--stand-in=", 11) == 0)
            standIn = argv[i] + 11;
    QThread serving;
    StandIn service;
    if (standIn) {
        const bool shell = std::strcmp(standIn, "shell") == 0;
        serving.start();
        service.moveToThread(&serving);
        QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "stand-in");
        if (!bus.registerVirtualObject(shell ? "/PlasmaShell" : "/org/freedesktop/portal/desktop", &service)
            || !bus.registerService(shell ? "org.kde.plasmashell" : "org.freedesktop.portal.Desktop")) {
            std::fprintf(stderr, "wallpaper-bench: the stand-in cannot be served on the session bus\n");
            return 1;
        }
        setenv("XDG_CURRENT_DESKTOP", shell ? "KDE" : "", 1);
    }
    const fs::path prefix = fs::temp_directory_path() / ("wallpaper-bench-" + std::to_string(getpid()));
    std::optional<platform::PlatformContext> context;
    context.emplace(prefix, [] { return std::make_unique<host::DesktopHost>(); });
    const fs::path windows = *context->Dos().ToHost("C:\\WINDOWS");
    for (const char* copy : {"A", "B"}) {
        WritePicture(windows / ("FULLHD24" + std::string(copy) + ".BMP"), QImage::Format_RGB888);
        WritePicture(windows / ("FULLHD8" + std::string(copy) + ".BMP"), QImage::Format_Indexed8);
    }
    Write4BitPicture(windows / "FULLHD4.BMP");

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    context.reset();
    fs::remove_all(prefix);
    QDBusConnection::disconnectFromBus("stand-in");
    serving.quit();
    serving.wait();
    return 0;
}
