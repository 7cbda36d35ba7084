// The sound-server, desktop-entry, settings and Wayland client libraries are loaded only when
// they are used; this binary links none, so /proc/self/maps shows what the host loaded itself.
#include "platform/host/desktop/DesktopEntryLauncher.h"
#include "platform/host/desktop/DesktopHost.h"
#include "platform/host/desktop/IdleSourceChoice.h"
#include "platform/context/PlatformContext.h"
#include "platform/win/System.h"
#include "tests/support/BmpFile.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

namespace {

using testsupport::ScopedEnv;

const testsupport::IndexedPicture kDot{1, 1, {0xFF0000}, {0}};

bool Mapped(const std::string& library)
{
    return testsupport::ReadFile("/proc/self/maps").find("/" + library) != std::string::npos;
}

// Runs the check in a process of its own, this binary started again for this test alone: a
// library once loaded stays for the life of the process, so a repeat of the test or another test
// in the same process would find it there already. The check returns its fault, empty if none.
void InAFreshProcess(const std::function<std::string()>& check)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const std::string fault = check();
            std::fputs(fault.c_str(), stderr);
            std::_Exit(fault.empty() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(LazyLoad, NoSoundServerMeansNoDevicesAndNoLibpulse)
{
    if (std::filesystem::exists("/var/run/pulse/native"))
        GTEST_SKIP() << "a system-wide sound server is running here";
    InAFreshProcess([]() -> std::string {
        if (Mapped("libpulse"))
            return "libpulse is loaded before the host is made";
        testsupport::TempDir dir;
        const auto runtime = dir.Path() / "run";
        std::filesystem::create_directories(runtime);
        // A client configuration with CRLF lines that names no server keeps the host's own out.
        const auto config = dir.Write("client.conf", "; no server here\r\nautospawn = no\r\ndefault-server =\r\n");
        ScopedEnv server("PULSE_SERVER", std::nullopt);
        ScopedEnv runtimePath("PULSE_RUNTIME_PATH", std::nullopt);
        ScopedEnv clientConfig("PULSE_CLIENTCONFIG", config.string());
        ScopedEnv runtimeDir("XDG_RUNTIME_DIR", runtime.string());

        host::DesktopHost host;
        if (const unsigned devices = host.Audio().WaveOutDeviceCount(); devices != 0)
            return std::to_string(devices) + " wave devices without a sound server";
        return Mapped("libpulse") ? "libpulse is loaded although no server was found" : "";
    });
}

TEST(LazyLoad, GioIsLoadedByTheFirstDesktopEntryLaunch)
{
    InAFreshProcess([]() -> std::string {
        testsupport::TempDir dir;
        const auto entry = dir.Write("true.desktop",
                                     "[Desktop Entry]\nType=Application\nName=True\nExec=/bin/true\n");
        if (Mapped("libgio-2.0"))
            return "libgio is loaded before the first launch";
        if (!host::DesktopEntryLauncher::Launch(entry, {}))
            return std::string("the launch failed: ") + std::strerror(errno);
        return Mapped("libgio-2.0") ? "" : "libgio is not loaded after the launch";
    });
}

TEST(LazyLoad, TheWaylandClientLibraryComesWithTheWaylandIdleTimeOnly)
{
    InAFreshProcess([]() -> std::string {
        testsupport::TempDir dir;
        ScopedEnv wayland("WAYLAND_DISPLAY", (dir.Path() / "no-compositor").string());
        host::DesktopHost host;
        if (Mapped("libwayland-client"))
            return "libwayland-client is loaded with the host";
        const auto idle = host::IdleSourceChoice::Make(host::IdleSource::WaylandProtocol);
        if (idle->Usable())
            return "a Wayland idle time without a compositor";
        return Mapped("libwayland-client") ? "" : "libwayland-client is not loaded by the Wayland idle time";
    });
}

// Neither GIO nor the Wayland client is loaded before the first wallpaper. Then GNOME's settings
// load GIO, and the Wayland client, opened to ask an unnamed Wayland desktop for its layer shell,
// is closed again at once.
TEST(LazyLoad, TheFirstWallpaperLoadsOnlyTheLibraryOfTheSessionsWay)
{
    struct Case {
        const char* name;
        const char* desktop;
        bool wayland;
        bool gio;
    };
    const Case cases[] = {
        {"GNOME", "GNOME", false, true},
        {"an unnamed Wayland desktop", nullptr, true, false},
        {"plain X11", nullptr, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InAFreshProcess([&c]() -> std::string {
            testsupport::TempDir dir;
            ScopedEnv desktop("XDG_CURRENT_DESKTOP", c.desktop ? std::optional<std::string>(c.desktop) : std::nullopt);
            ScopedEnv wayland("WAYLAND_DISPLAY", c.wayland ? std::optional((dir.Path() / "none").string()) : std::nullopt);
            ScopedEnv display("DISPLAY", std::nullopt);
            ScopedEnv store("GSETTINGS_BACKEND", "memory");
            ScopedEnv cache("XDG_CACHE_HOME", (dir.Path() / "cache").string());
            platform::PlatformContext context(dir.Path(), [] { return std::make_unique<host::DesktopHost>(); });
            dir.Write("drive_c/WINDOWS/SKY.BMP", testsupport::BmpBytes(kDot, 8));
            if (Mapped("libgio-2.0") || Mapped("libwayland-client"))
                return "a client library is loaded before the first wallpaper";
            char sky[] = "C:\\WINDOWS\\SKY.BMP";
            win::SystemParametersInfo(win::SPI_SETDESKWALLPAPER, 0, sky, win::SPIF_UPDATEINIFILE);
            if (Mapped("libgio-2.0") != c.gio)
                return c.gio ? "GIO is not loaded" : "GIO is loaded";
            return Mapped("libwayland-client") ? "the Wayland client is left loaded" : "";
        });
    }
}

} // namespace
