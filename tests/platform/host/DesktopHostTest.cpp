// The desktop host's answers that need no display and no sound server.
#include "platform/dos/DosNamespace.h"
#include "platform/host/desktop/DesktopHost.h"
#include "platform/vcl/TMessageForm.h"
#include "platform/win/Profile.h"
#include "platform/win/System.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QImage>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <memory>

namespace {

using testsupport::ScopedEnv;
using namespace std::chrono;

// Version 3.10 puts 3 in the lowest byte and 10 in the next, so the low word is 0x0A03.
TEST(DesktopHost, ReportsWindows310WithMajorInTheLowByte)
{
    host::DesktopHost host;
    EXPECT_EQ(host.System().Version() & 0xFF, 3u);
    EXPECT_EQ((host.System().Version() >> 8) & 0xFF, 10u);
}

// A listening unix socket that never answers: the sound server that hangs.
class SilentServer {
public:
    explicit SilentServer(const std::filesystem::path& path)
    {
        m_fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The structure is zeroed and the copy stops one byte short, so the path stays terminated
        // even if it had to be cut.
        std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
        // The chain stops at the first failing step, which leaves that step's errno for the test's
        // message. The backlog lets clients connect although nobody accepts them, so they get as
        // far as waiting for a reply.
        m_listening = m_fd >= 0 && bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0
            && listen(m_fd, 8) == 0;
    }
    ~SilentServer()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    bool Listening() const { return m_listening; }

    // True when a client connected and has closed its end again.
    bool ClientConnectedAndLeft() const
    {
        // The accepted socket is non-blocking, so the reads below do not wait for a client that is
        // still connected but quiet.
        const int client = accept4(m_fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (client < 0)
            return false;
        char buffer[4096];
        ssize_t got;
        // Discards whatever the client sent, since the end of the stream only shows after it. At
        // that point read gives 0 if the client has closed, or -1 if it is still connected.
        while ((got = read(client, buffer, sizeof(buffer))) > 0) {
        }
        close(client);
        return got == 0;
    }

private:
    int m_fd = -1;
    bool m_listening = false;
};

TEST(DesktopHostWave, NoDevicesWhenNoServerListens)
{
    testsupport::TempDir dir;
    // The path lies in a fresh directory where no such socket exists, so connecting fails at once.
    ScopedEnv server("PULSE_SERVER", "unix:" + (dir.Path() / "missing.sock").string());
    host::DesktopHost host;
    EXPECT_EQ(host.Audio().WaveOutDeviceCount(), 0u);
}

TEST(DesktopHostWave, GivesUpOnAServerThatNeverAnswersAndClosesTheConnection)
{
    testsupport::TempDir dir;
    const auto socketPath = dir.Path() / "silent.sock";
    SilentServer silent(socketPath);
    ASSERT_TRUE(silent.Listening()) << std::strerror(errno);
    ScopedEnv server("PULSE_SERVER", "unix:" + socketPath.string());

    // Asked when first wanted and when asked ahead, both by the sound program.
    for (const bool ahead : {false, true}) {
        SCOPED_TRACE(ahead ? "asked ahead" : "asked when wanted");
        // Taken before the host is made, because asking ahead starts with its construction.
        const auto start = steady_clock::now();
        auto host = ahead ? std::make_unique<host::DesktopHost>(host::DesktopHost::CountWaveDevicesAhead())
                          : std::make_unique<host::DesktopHost>();
        EXPECT_EQ(host->Audio().WaveOutDeviceCount(), 0u);
        // Not a speed goal: without its own deadline the query would wait out libpulse's 30 s reply timeout.
        EXPECT_LT(steady_clock::now() - start, seconds(10));
        // Takes one waiting connection per turn, so the second turn looks at a client of its own
        // and not at the first one's.
        EXPECT_TRUE(silent.ClientConnectedAndLeft());
    }
}

// Covers both ways of having no display: the variable is unset, or it names a display that no
// server is expected to answer for.
TEST(DesktopHostScreen, FallsBackTo640x480WithoutAnyDisplay)
{
    for (const char* display : {static_cast<const char*>(nullptr), ":65000"}) {
        SCOPED_TRACE(display ? display : "DISPLAY unset");
        ScopedEnv env("DISPLAY", display ? std::optional<std::string>(display) : std::nullopt);
        host::DesktopHost host;
        EXPECT_EQ(host.System().ScreenWidth(), 640);
        EXPECT_EQ(host.System().ScreenHeight(), 480);
    }
}

// The host's local time read back as if it were UTC, to compare with now plus the zone's offset.
sys_seconds AsSysSeconds(const win::SYSTEMTIME& t)
{
    // Milliseconds are left out; the comparison allows far more than a second of difference.
    return sys_days(year_month_day{year(t.wYear), month(t.wMonth), day(t.wDay)}) + hours(t.wHour)
        + minutes(t.wMinute) + seconds(t.wSecond);
}

// In a POSIX TZ string the number is what has to be added to local time to reach UTC, so its sign
// is the reverse of the usual one. EAST-14 is 14 hours ahead: 12:00 UTC reads 02:00 on the next
// day. WEST+9:30 is 570 minutes behind and reads 02:30. The wide offsets make a change of date
// likely, which tests the day fields too.
TEST(DesktopHostClock, LocalTimeIsNowInTheProcessZone)
{
    struct Zone {
        const char* tz;
        minutes offset;
    };
    const Zone zones[] = {{"UTC0", minutes(0)}, {"EAST-14", hours(14)}, {"WEST+9:30", -minutes(570)}};
    for (const auto& zone : zones) {
        SCOPED_TRACE(zone.tz);
        ScopedEnv tz("TZ", zone.tz);
        host::DesktopHost host;
        const auto expected = floor<seconds>(system_clock::now()) + zone.offset;
        const win::SYSTEMTIME t = host.System().LocalTime();

        const year_month_day date{year(t.wYear), month(t.wMonth), day(t.wDay)};
        // Checked first, since the weekday below means something only for a real date.
        ASSERT_TRUE(date.ok());
        // The two clock readings are taken one after the other, so a little time may pass between
        // them.
        EXPECT_LT(abs(AsSysSeconds(t) - expected), minutes(1));
        // Both encodings count from Sunday as 0.
        EXPECT_EQ(t.wDayOfWeek, weekday(sys_days(date)).c_encoding());
        EXPECT_LE(t.wHour, 23);
        EXPECT_LE(t.wSecond, 59);
        EXPECT_LE(t.wMilliseconds, 999);
    }
    // Restoring the variable does not by itself refresh the zone that the C library has cached.
    tzset(); // back to the zone restored by ScopedEnv
}

// The host's tick is bracketed by two readings of the steady clock. If before is 0xFFFFFFFE, tick
// is 1 and after is 3, the differences are 3 and 5 and the check holds, while comparing the raw
// values would fail.
TEST(DesktopHostClock, TickCountIsMonotonicMillisecondsWrappedTo32Bits)
{
    host::DesktopHost host;
    const auto before = win::DWORD(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    const win::DWORD tick = host.System().TickCount();
    const auto after = win::DWORD(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    // Differences in unsigned 32-bit arithmetic stay right across a wrap.
    EXPECT_LE(win::DWORD(tick - before), win::DWORD(after - before));
}

TEST(DesktopHostBox, WritesToStderrWithoutAQApplication)
{
    host::DesktopHost host;
    host::Host::Install(&host);
    testing::internal::CaptureStderr();
    vcl::TMessageForm::Show(host::BoxKind::Error, "Error", "Could not execute NOPE.EXE");
    // Uninstalled before the check, as the host is a local and must not stay reachable after the
    // test.
    host::Host::Install(nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: Could not execute NOPE.EXE\n");
}

// The desktop host as the machine, over a prefix of the test's own named by TESSALY_PREFIX.
class DesktopHostParameters : public testing::Test {
protected:
    // The environment is already in place here, because the ScopedEnv members are constructed
    // before SetUp runs.
    void SetUp() override
    {
        dos::DosNamespace::SetCurrent(nullptr); // made anew from the prefix on first use
        host::Host::Install(&m_host);
    }
    // Drops the host and the namespace while the objects and the directory they depend on still
    // exist.
    void TearDown() override
    {
        host::Host::Install(nullptr);
        dos::DosNamespace::SetCurrent(nullptr);
    }

    std::filesystem::path WinIni() const { return m_dir.Path() / "prefix" / "drive_c" / "WINDOWS" / "WIN.INI"; }
    std::string WinIniValue(const char* section, const char* key) const
    {
        char buffer[256];
        win::GetPrivateProfileString(section, key, "<none>", buffer, sizeof buffer, "win.ini");
        return buffer;
    }

    // The order of the members matters: the prefix is built from the directory's path, and the
    // host comes last so that it is created with both variables set and destroyed before they are
    // restored.
    testsupport::TempDir m_dir;
    ScopedEnv m_prefix{"TESSALY_PREFIX", (m_dir.Path() / "prefix").string()};
    ScopedEnv m_display{"DISPLAY", std::nullopt}; // a wallpaper never reaches the user's desktop
    host::DesktopHost m_host;
};

// Each case sets a value with recording and expects it in WIN.INI, then sets a different one with
// announcing only and expects the file unchanged byte for byte.
TEST_F(DesktopHostParameters, RecordingWritesWinIniAsWindowsDoesAndAnnouncingAloneDoesNot)
{
    struct Case {
        win::UINT action;
        win::UINT uiParam;
        const char* path;
        const char* section;
        const char* key;
        const char* value;
    };
    const Case cases[] = {
        {win::SPI_SETSCREENSAVEACTIVE, 1, nullptr, "windows", "ScreenSaveActive", "1"},
        {win::SPI_SETSCREENSAVEACTIVE, 0, nullptr, "windows", "ScreenSaveActive", "0"},
        {win::SPI_SETSCREENSAVETIMEOUT, 6464, nullptr, "windows", "ScreenSaveTimeOut", "6464"},
        {win::SPI_SETSCREENSAVETIMEOUT, 65535, nullptr, "windows", "ScreenSaveTimeOut", "65535"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        // The parameter is a plain char*, hence the cast; the path is null in all of these cases.
        EXPECT_EQ(win::SystemParametersInfo(c.action, c.uiParam, const_cast<char*>(c.path), win::SPIF_UPDATEINIFILE),
                  win::TRUE);
        EXPECT_EQ(WinIniValue(c.section, c.key), c.value);

        const std::string recorded = testsupport::ReadFile(WinIni());
        // Flipping the lowest bit gives a value that differs from the recorded one but stays in
        // range: 1 becomes 0, 6464 becomes 6465 and 65535 becomes 65534.
        EXPECT_EQ(win::SystemParametersInfo(c.action, win::UINT(c.uiParam ^ 1), nullptr, win::SPIF_SENDWININICHANGE),
                  win::TRUE);
        EXPECT_EQ(testsupport::ReadFile(WinIni()), recorded) << "announcing does not record";
    }
    // The host knows the last values set, recorded or not.
    EXPECT_TRUE(m_host.Parameters().ScreenSaveActive());
    // The last timeout case recorded 65535 and then announced 65534, and the later value is the
    // one the host holds.
    EXPECT_EQ(m_host.Parameters().ScreenSaveTimeOut(), 65534);
}

// Only the first case succeeds. The other two, a file that is no picture and a file that does not
// exist, must leave the earlier wallpaper both in WIN.INI and in the host. The path is kept as the
// caller spelled it, although the file on disk is named in capitals.
TEST_F(DesktopHostParameters, AWallpaperIsRecordedOnlyWhenItsFileReadsAsAPicture)
{
    dos::DosNamespace::Current(); // lays out the prefix
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(QString::fromStdString((WinIni().parent_path() / "TINY.BMP").string()), "BMP"));
    m_dir.Write("prefix/drive_c/WINDOWS/NOTES.BMP", "not a bitmap");
    struct Case {
        const char* path;
        win::BOOL result;
        const char* recorded;
    };
    const Case cases[] = {
        {"c:\\windows\\tiny.bmp", win::TRUE, "c:\\windows\\tiny.bmp"},
        {"C:\\WINDOWS\\NOTES.BMP", win::FALSE, "c:\\windows\\tiny.bmp"},
        {"C:\\WINDOWS\\GONE.BMP", win::FALSE, "c:\\windows\\tiny.bmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // A modifiable copy, because the call takes a non-const pointer.
        std::string path = c.path;
        EXPECT_EQ(win::SystemParametersInfo(win::SPI_SETDESKWALLPAPER, 0, path.data(), win::SPIF_UPDATEINIFILE),
                  c.result);
        EXPECT_EQ(WinIniValue("Desktop", "Wallpaper"), c.recorded);
        EXPECT_EQ(m_host.Parameters().Wallpaper(), c.recorded);
    }
}

// Existing keys change in place, and the new Wallpaper key goes to the end of its section, after
// TileWallPaper. Both the rewritten lines and the added one must end in CR LF like the rest.
TEST_F(DesktopHostParameters, ACrlfWinIniStaysCrlf)
{
    dos::DosNamespace::Current(); // the first use lays out the prefix; the WIN.INI below replaces its own
    m_dir.Write("prefix/drive_c/WINDOWS/WIN.INI",
                "[windows]\r\nScreenSaveActive=0\r\nScreenSaveTimeOut=120\r\n[Desktop]\r\nTileWallPaper=1\r\n");
    // Only the format matters here, so the single pixel is left unset.
    QImage picture(1, 1, QImage::Format_RGB32);
    ASSERT_TRUE(picture.save(QString::fromStdString((WinIni().parent_path() / "DOT.BMP").string()), "BMP"));
    char wallpaper[] = "C:\\WINDOWS\\DOT.BMP";
    win::SystemParametersInfo(win::SPI_SETSCREENSAVEACTIVE, 1, nullptr, win::SPIF_UPDATEINIFILE);
    win::SystemParametersInfo(win::SPI_SETSCREENSAVETIMEOUT, 300, nullptr, win::SPIF_UPDATEINIFILE);
    win::SystemParametersInfo(win::SPI_SETDESKWALLPAPER, 0, wallpaper, win::SPIF_UPDATEINIFILE);
    // The whole file is compared, so a lost key, a changed order or a single bare line feed would
    // show.
    EXPECT_EQ(testsupport::ReadFile(WinIni()), "[windows]\r\nScreenSaveActive=1\r\nScreenSaveTimeOut=300\r\n"
                                               "[Desktop]\r\nTileWallPaper=1\r\nWallpaper=C:\\WINDOWS\\DOT.BMP\r\n");
}

} // namespace
