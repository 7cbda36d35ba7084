// The sound-server and desktop-entry client libraries are loaded only when they are used; this
// binary links neither, so /proc/self/maps shows what the host loaded itself.
#include "platform/host/desktop/DesktopEntryLauncher.h"
#include "platform/host/desktop/DesktopHost.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

using testsupport::ScopedEnv;

bool Mapped(const std::string& library)
{
    return testsupport::ReadFile("/proc/self/maps").find("/" + library) != std::string::npos;
}

TEST(LazyLoad, NoSoundServerMeansNoDevicesAndNoLibpulse)
{
    if (std::filesystem::exists("/var/run/pulse/native"))
        GTEST_SKIP() << "a system-wide sound server is running here";
    ASSERT_FALSE(Mapped("libpulse"));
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
    EXPECT_EQ(host.Audio().WaveOutDeviceCount(), 0u);
    EXPECT_FALSE(Mapped("libpulse"));
}

TEST(LazyLoad, GioIsLoadedByTheFirstDesktopEntryLaunch)
{
    testsupport::TempDir dir;
    const auto entry = dir.Write("true.desktop",
                                 "[Desktop Entry]\nType=Application\nName=True\nExec=/bin/true\n");
    ASSERT_FALSE(Mapped("libgio-2.0"));
    ASSERT_TRUE(host::DesktopEntryLauncher::Launch(entry, {})) << std::strerror(errno);
    EXPECT_TRUE(Mapped("libgio-2.0"));
}

} // namespace
