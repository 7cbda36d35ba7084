// The wallpaper on a GNOME session, against a private session bus with the real dconf service and
// the installed org.gnome.desktop.background schema: what the changer sets is read back with
// `gsettings` from another process, so it is in the store the desktop reads.
#include "platform/context/PlatformContext.h"
#include "platform/host/desktop/DesktopHost.h"
#include "platform/win/Profile.h"
#include "platform/win/System.h"
#include "tests/app/SessionBus.h"
#include "tests/support/BmpFile.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/Eventually.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QUrl>

#include <csignal>
#include <cstdlib>
#include <sys/stat.h>

namespace {

using testsupport::BmpBytes;
using testsupport::BmpCompression;

// Four columns of red, green, blue and white over three rows, the last row all blue.
const testsupport::IndexedPicture kStripes{
    5, 3, {0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}, {1, 2, 3, 4, 4, 1, 2, 3, 4, 4, 3, 3, 3, 3, 3}};

// One bus with dconf for the whole run, however often its tests repeat: GIO picks its settings
// store once per process. Started by the first test that needs it (not by a death test's own
// process), ended with the run.
class DconfSession : public ::testing::Environment {
public:
    static void Start()
    {
        if (s_dir)
            return;
        if (!testsupport::FindProgram("dbus-daemon") || !testsupport::FindProgram("gsettings")
            || !std::filesystem::exists("/usr/libexec/dconf-service")
            || !std::filesystem::exists("/usr/share/glib-2.0/schemas/org.gnome.desktop.background.gschema.xml"))
            return;
        s_dir = new testsupport::TempDir;
        const auto runtime = s_dir->Path() / "run";
        std::filesystem::create_directories(runtime);
        std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
        s_env = new std::vector<std::string>{"XDG_RUNTIME_DIR=" + runtime.string(),
                                             "XDG_CONFIG_HOME=" + (s_dir->Path() / "config").string(),
                                             "HOME=" + s_dir->Path().string(), "GSETTINGS_BACKEND=dconf",
                                             "PATH=" + std::string(getenv("PATH") ? getenv("PATH") : "/usr/bin:/bin")};
        s_bus = new apptest::SessionBus(runtime, *s_env, s_dir->Path() / "bus.log");
        if (!s_bus->Ready())
            return;
        s_env->push_back("DBUS_SESSION_BUS_ADDRESS=" + s_bus->Address());
        for (const std::string& variable : *s_env) {
            const auto equals = variable.find('=');
            setenv(variable.substr(0, equals).c_str(), variable.substr(equals + 1).c_str(), 1);
        }
        setenv("XDG_CACHE_HOME", (s_dir->Path() / "cache").c_str(), 1);
        setenv("XDG_CURRENT_DESKTOP", "ubuntu:GNOME", 1);
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("DISPLAY");
        s_ready = true;
    }
    void TearDown() override
    {
        // GIO's bus connection raises SIGTERM when its bus goes, as a desktop program ends with
        // its session.
        std::signal(SIGTERM, SIG_IGN);
        delete s_bus;
        delete s_env;
        delete s_dir;
        s_bus = nullptr, s_env = nullptr, s_dir = nullptr;
        s_ready = false;
    }

    static inline testsupport::TempDir* s_dir = nullptr;
    static inline std::vector<std::string>* s_env = nullptr;
    static inline apptest::SessionBus* s_bus = nullptr;
    static inline bool s_ready = false;
};
const auto* const kDconfSession = ::testing::AddGlobalTestEnvironment(new DconfSession);

class GnomeWallpaperE2e : public ::testing::Test {
protected:
    static inline testsupport::TempDir*& s_dir = DconfSession::s_dir;
    static inline std::vector<std::string>*& s_env = DconfSession::s_env;
    static inline const bool& s_ready = DconfSession::s_ready;

    void SetUp() override
    {
        DconfSession::Start();
        if (!s_ready)
            GTEST_SKIP() << "dbus-daemon, dconf-service, gsettings or the desktop schemas are not installed";
        m_prefix = std::make_unique<testsupport::TempDir>();
        m_context = std::make_unique<platform::PlatformContext>(m_prefix->Path(),
                                                                [] { return std::make_unique<host::DesktopHost>(); });
    }
    void TearDown() override { m_context.reset(); }

    // The key's value as another process reads it from the store, its quotes taken off.
    static std::string Setting(const std::string& key)
    {
        const auto out = s_dir->Path() / "gsettings.out";
        std::filesystem::remove(out);
        testsupport::ChildProcess get(*testsupport::FindProgram("gsettings"),
                                      {"get", "org.gnome.desktop.background", key}, *s_env, out);
        get.WaitExit(std::chrono::seconds(10));
        std::string value = testsupport::ReadFile(out);
        while (!value.empty() && (value.back() == '\n' || value.back() == '\''))
            value.pop_back();
        return value.starts_with('\'') ? value.substr(1) : value;
    }
    std::filesystem::path Windows() const { return m_prefix->Path() / "drive_c" / "WINDOWS"; }

    std::unique_ptr<testsupport::TempDir> m_prefix;
    std::unique_ptr<platform::PlatformContext> m_context;
};

TEST_F(GnomeWallpaperE2e, SetsThePictureItsPlacementAndTheDesktopColour)
{
    struct Case {
        const char* name;
        int bitCount;
        BmpCompression compression;
        bool tiled;
        const char* background; // WIN.INI [colors]
        bool handedAsIs;        // the picture's own file, not a PNG copy
        const char* options;
        const char* colour;
    };
    const Case cases[] = {
        {"4-bit, centred", 4, BmpCompression::None, false, "0 128 255", false, "centered", "#0080ff"},
        {"8-bit run-length, tiled", 8, BmpCompression::Rle8, true, "255 255 0", false, "wallpaper", "#ffff00"},
        {"8-bit, centred", 8, BmpCompression::None, false, "1 2 3", true, "centered", "#010203"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = "PIC" + std::to_string(++n) + ".BMP";
        m_prefix->Write("drive_c/WINDOWS/" + name, BmpBytes(kStripes, c.bitCount, c.compression));
        win::WritePrivateProfileString("Desktop", "TileWallPaper", c.tiled ? "1" : "0", "win.ini");
        win::WritePrivateProfileString("colors", "Background", c.background, "win.ini");
        std::string dosPath = "C:\\WINDOWS\\" + name;
        ASSERT_EQ(win::SystemParametersInfo(win::SPI_SETDESKWALLPAPER, 0, dosPath.data(), win::SPIF_UPDATEINIFILE),
                  win::TRUE);

        const std::string uri = Setting("picture-uri");
        EXPECT_EQ(Setting("picture-uri-dark"), uri);
        const std::filesystem::path shown = QUrl(QString::fromStdString(uri)).toLocalFile().toStdString();
        if (c.handedAsIs)
            EXPECT_EQ(shown, Windows() / name);
        else
            EXPECT_EQ(shown.parent_path(), s_dir->Path() / "cache" / "tessaly" / "wallpapers") << uri;
        const QImage picture(QString::fromStdString(shown.string()));
        ASSERT_EQ(picture.size(), QSize(5, 3)) << uri;
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                EXPECT_EQ(picture.pixel(x, y) & 0xFFFFFF, kStripes.palette[kStripes.pixels[y * 5 + x]])
                    << x << "," << y;
        EXPECT_EQ(Setting("picture-options"), c.options);
        EXPECT_EQ(Setting("primary-color"), c.colour);
        EXPECT_EQ(Setting("color-shading-type"), "solid");
    }
}

// The file's inode: a copy written again is a new file renamed over the old.
ino_t Inode(const std::filesystem::path& file)
{
    struct stat status {};
    return ::stat(file.c_str(), &status) == 0 ? status.st_ino : 0;
}

TEST_F(GnomeWallpaperE2e, WritesEachCopyOnceAndKeepsOnlyTheRecentOnes)
{
    const auto copies = s_dir->Path() / "cache" / "tessaly" / "wallpapers";
    std::filesystem::remove_all(copies);
    const auto set = [this](const std::string& name) {
        m_prefix->Write("drive_c/WINDOWS/" + name, BmpBytes(kStripes, 4));
        std::string dosPath = "C:\\WINDOWS\\" + name;
        return win::SystemParametersInfo(win::SPI_SETDESKWALLPAPER, 0, dosPath.data(), win::SPIF_UPDATEINIFILE);
    };
    const auto shown = [] { return QUrl(QString::fromStdString(Setting("picture-uri"))).toLocalFile().toStdString(); };
    ASSERT_EQ(set("FIRST.BMP"), win::TRUE);
    const std::filesystem::path first = shown();
    const ino_t firstFile = Inode(first);
    ASSERT_NE(firstFile, 0u);
    ASSERT_EQ(set("SECOND.BMP"), win::TRUE);
    std::string dosPath = "C:\\WINDOWS\\FIRST.BMP";
    ASSERT_EQ(win::SystemParametersInfo(win::SPI_SETDESKWALLPAPER, 0, dosPath.data(), win::SPIF_UPDATEINIFILE), win::TRUE);
    EXPECT_EQ(shown(), first);
    EXPECT_EQ(Inode(first), firstFile) << "the copy is not written again";

    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(set("OTHER" + std::to_string(i) + ".BMP"), win::TRUE);
    const auto kept = testsupport::FolderEntries(copies);
    EXPECT_LT(kept.size(), 10u) << "old copies are pruned";
    EXPECT_TRUE(std::filesystem::exists(shown())) << "the copy shown is kept";
}

// Without dconf GIO keeps settings in memory, where the desktop never sees them: the change is
// refused and nothing is recorded. In a process of its own, as GIO picks its store once.
TEST(GnomeWallpaperRefusal, WithoutASettingsStoreTheChangeIsRefusedAndUnrecorded)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child's temporary folder and context go before it exits.
    const auto refusedAndUnrecorded = [] {
        testsupport::TempDir dir;
        setenv("GSETTINGS_BACKEND", "memory", 1);
        setenv("XDG_CURRENT_DESKTOP", "GNOME", 1);
        setenv("XDG_CACHE_HOME", (dir.Path() / "cache").c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("DISPLAY");
        platform::PlatformContext context(dir.Path(), [] { return std::make_unique<host::DesktopHost>(); });
        dir.Write("drive_c/WINDOWS/SKY.BMP", BmpBytes(kStripes, 8));
        win::WritePrivateProfileString("Desktop", "Wallpaper", "(before)", "win.ini");
        char sky[] = "C:\\WINDOWS\\SKY.BMP";
        const bool refused =
            win::SystemParametersInfo(win::SPI_SETDESKWALLPAPER, 0, sky, win::SPIF_UPDATEINIFILE) == win::FALSE;
        char recorded[64] = "";
        win::GetPrivateProfileString("Desktop", "Wallpaper", "", recorded, sizeof recorded, "win.ini");
        return refused && std::string(recorded) == "(before)";
    };
    EXPECT_EXIT(std::exit(refusedAndUnrecorded() ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

} // namespace
