// The wallpaper handed to a desktop's own service over D-Bus, against recording stand-ins on a
// private session bus: the script sent to Plasma's shell, the file and options sent to the
// portal on other Wayland desktops, and a refusing or missing service leaving WIN.INI as it was.
#include "platform/context/PlatformContext.h"
#include "platform/host/desktop/DesktopHost.h"
#include "platform/win/Profile.h"
#include "platform/win/System.h"
#include "tests/app/SessionBus.h"
#include "tests/platform/host/RecordingService.h"
#include "tests/support/BmpFile.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/Eventually.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusUnixFileDescriptor>
#include <QImage>
#include <QVariantMap>

#include <unistd.h>

namespace {

using hosttest::RecordingService;
using testsupport::BmpBytes;
using testsupport::BmpCompression;
using testsupport::ScopedEnv;

// Colours are 0xRRGGBB and pixels are palette indexes, row by row. Pixel (2, 1) is entry 1 * 5 + 2
// = 7, which holds index 3, so it is 0x0000FF. A width of 5 makes the rows of a BMP need padding:
// at 8 bits, 5 bytes are stored as 8.
const testsupport::IndexedPicture kStripes{
    5, 3, {0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}, {1, 2, 3, 4, 4, 1, 2, 3, 4, 4, 3, 3, 3, 3, 3}};

constexpr const char* kShell = "org.kde.plasmashell";
constexpr const char* kPortal = "org.freedesktop.portal.Desktop";

// Data that could not be decoded gives a null image of size 0 by 0, so the size check turns it
// away; that check also keeps y * 5 + x inside the 15 pixels. The mask drops the alpha byte, which
// QImage sets to 0xFF for opaque pixels and the palette lacks.
bool HasStripes(const QImage& picture)
{
    if (picture.size() != QSize(5, 3))
        return false;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            if ((picture.pixel(x, y) & 0xFFFFFF) != kStripes.palette[kStripes.pixels[y * 5 + x]])
                return false;
    return true;
}

std::string FileBytes(const QDBusUnixFileDescriptor& file)
{
    std::string bytes;
    char buffer[4096];
    // Reads at an offset of its own, the count of bytes gathered so far, because a descriptor
    // passed over D-Bus shares its file position with the sender's, which may stand anywhere. The
    // loop ends at the end of the file or on an error, so an invalid descriptor gives an empty
    // string.
    for (ssize_t got; (got = ::pread(file.fileDescriptor(), buffer, sizeof buffer, off_t(bytes.size()))) > 0;)
        bytes.append(buffer, std::size_t(got));
    return bytes;
}

// One bus and one application for the whole run, however often its tests repeat: Qt connects
// to the session bus once per process.
class PrivateSessionBus : public ::testing::Environment {
public:
    // An early return leaves s_application null, and the fixture's SetUp takes that as the sign to
    // skip its tests. The application is therefore made last, once the bus is ready and the
    // environment is set.
    void SetUp() override
    {
        if (!testsupport::FindProgram("dbus-daemon"))
            return;
        s_dir = new testsupport::TempDir;
        const auto runtime = PrivateSessionBus::s_dir->Path() / "run";
        std::filesystem::create_directories(runtime);
        std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
        s_bus = new apptest::SessionBus(
            runtime, {"XDG_RUNTIME_DIR=" + runtime.string(), "PATH=" + std::string(getenv("PATH") ? getenv("PATH") : "/usr/bin:/bin")},
            PrivateSessionBus::s_dir->Path() / "bus.log");
        if (!s_bus->Ready())
            return;
        // The address must be in the environment before Qt first opens the session bus, or the
        // calls would go to the user's real desktop. The cache folder is where the Plasma test
        // expects the PNG copies.
        setenv("DBUS_SESSION_BUS_ADDRESS", PrivateSessionBus::s_bus->Address().c_str(), 1);
        setenv("XDG_CACHE_HOME", (PrivateSessionBus::s_dir->Path() / "cache").c_str(), 1);
        unsetenv("DISPLAY");
        // QCoreApplication keeps references to argc and argv for its whole life, which goes on
        // after this function returns, so they are static.
        static int argc = 1;
        static char name[] = "desktop_service_wallpaper_test";
        static char* argv[] = {name, nullptr};
        s_application = new QCoreApplication(argc, argv);
    }
    void TearDown() override
    {
        // The reverse of the order of creation: the bus goes after the application that uses it,
        // and the folder last because the bus has its runtime directory and log there. After an
        // early return from SetUp some of these are null, and deleting null does nothing.
        delete s_application;
        delete s_bus;
        delete s_dir;
        s_application = nullptr, s_bus = nullptr, s_dir = nullptr;
    }

    static inline testsupport::TempDir* s_dir = nullptr;
    static inline apptest::SessionBus* s_bus = nullptr;
    static inline QCoreApplication* s_application = nullptr;
};
// Registered while statics are initialised, so before any test runs. GoogleTest owns the
// environment and deletes it.
const auto* const kPrivateSessionBus = ::testing::AddGlobalTestEnvironment(new PrivateSessionBus);

class DesktopServiceWallpaper : public ::testing::Test {
protected:
    // A session of the desktop: KDE's on X11, or an unnamed Wayland desktop whose compositor
    // (none here) offers no layer shell.
    void Start(bool kde)
    {
        // Both variables are in place before the context makes its host. When Start is called
        // again, emplace destroys the earlier ScopedEnv before it makes the new one, so the two
        // never overlap.
        m_desktop.emplace("XDG_CURRENT_DESKTOP", kde ? std::optional<std::string>("KDE") : std::nullopt);
        m_wayland.emplace("WAYLAND_DISPLAY", kde ? std::nullopt : std::optional((m_prefix.Path() / "no-compositor").string()));
        m_context = std::make_unique<platform::PlatformContext>(m_prefix.Path() / "prefix",
                                                                [] { return std::make_unique<host::DesktopHost>(); });
        // A marker no test sets as a wallpaper: reading it back later shows that a failed change
        // wrote nothing.
        win::WritePrivateProfileString("Desktop", "Wallpaper", "(before)", "win.ini");
    }
    void SetUp() override
    {
        if (!PrivateSessionBus::s_application)
            GTEST_SKIP() << "dbus-daemon is not installed";
    }
    void TearDown() override { m_context.reset(); }

    static win::BOOL Set(const std::string& name)
    {
        // A local copy, because SystemParametersInfo takes a pointer to writable characters. The
        // file must already have been put in place by Write under the same name.
        std::string dosPath = "C:\\WINDOWS\\" + name;
        return win::SystemParametersInfo(win::SPI_SETDESKWALLPAPER, 0, dosPath.data(), win::SPIF_UPDATEINIFILE);
    }
    void Write(const std::string& name, const std::string& bytes) const
    {
        m_prefix.Write("prefix/drive_c/WINDOWS/" + name, bytes);
    }
    static std::string Recorded()
    {
        // A missing entry reads as empty, which differs from both the marker and a DOS path, so it
        // cannot pass for either.
        char value[256] = "";
        win::GetPrivateProfileString("Desktop", "Wallpaper", "", value, sizeof value, "win.ini");
        return value;
    }

    // Declared first and so destroyed last, after the context whose prefix lies in it.
    testsupport::TempDir m_prefix;
    std::optional<ScopedEnv> m_desktop;
    std::optional<ScopedEnv> m_wayland;
    std::unique_ptr<platform::PlatformContext> m_context;
};

TEST_F(DesktopServiceWallpaper, PlasmaGetsAScriptForEveryDesktopWithThePictureItsFillAndTheColour)
{
    RecordingService shell(PrivateSessionBus::s_bus->Address(), kShell, "/PlasmaShell");
    ASSERT_TRUE(shell.Ready());
    Start(true);
    const auto copies = PrivateSessionBus::s_dir->Path() / "cache" / "tessaly" / "wallpapers";
    struct Case {
        const char* name;
        std::string file;
        std::string bytes;
        bool tiled;
        const char* background;
        std::string uriStart; // the picture's URI, or its folder's for a PNG copy
        const char* fill;
        const char* colour;
    };
    const std::string windows = (m_prefix.Path() / "prefix/drive_c/WINDOWS/").string();
    // The colour is the three decimal numbers of WIN.INI in hex: "0 128 255" becomes #0080ff.
    // Where the picture itself is sent, the expected URI includes the script's closing quote, so
    // nothing may follow the name; for a PNG copy only the folder is fixed. An unencoded quote in
    // TOM'S.BMP would end the script's string early.
    const Case cases[] = {
        {"8-bit, tiled", "SKY.BMP", BmpBytes(kStripes, 8), true, "0 128 255", "file://" + windows + "SKY.BMP'", "3",
         "#0080ff"},
        {"4-bit, centred: a PNG copy", "SKY4.BMP", BmpBytes(kStripes, 4), false, "255 255 0",
         "file://" + copies.string() + "/", "6", "#ffff00"},
        {"a quote in the name is percent-encoded", "TOM'S.BMP", BmpBytes(kStripes, 8), false, "1 2 3",
         "file://" + windows + "TOM%27S.BMP'", "6", "#010203"},
    };
    std::size_t calls = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(c.file, c.bytes);
        // Set passes only the path, so the tiling and the colour have to be in WIN.INI before it
        // is called.
        win::WritePrivateProfileString("Desktop", "TileWallPaper", c.tiled ? "1" : "0", "win.ini");
        win::WritePrivateProfileString("colors", "Background", c.background, "win.ini");
        ASSERT_EQ(Set(c.file), win::TRUE);
        EXPECT_EQ(Recorded(), "C:\\WINDOWS\\" + c.file);
        const auto recorded = shell.Calls();
        // Exactly one more call than after the case before. It is looked for as soon as Set
        // returns, without waiting, so the call must have been made by then.
        ASSERT_EQ(recorded.size(), ++calls);
        const QDBusMessage& call = recorded.back();
        EXPECT_EQ(call.interface(), "org.kde.PlasmaShell");
        EXPECT_EQ(call.member(), "evaluateScript");
        const std::string script = call.arguments().value(0).toString().toStdString();
        EXPECT_NE(script.find("desktops()"), std::string::npos) << script;
        EXPECT_NE(script.find("wallpaperPlugin = 'org.kde.image'"), std::string::npos) << script;
        EXPECT_NE(script.find("writeConfig('Image', '" + c.uriStart), std::string::npos) << script;
        EXPECT_NE(script.find("writeConfig('FillMode', " + std::string(c.fill) + ")"), std::string::npos) << script;
        EXPECT_NE(script.find("writeConfig('Color', '" + std::string(c.colour) + "')"), std::string::npos) << script;
    }
    // The changer's second, announcing call for the same picture shown the same way sends nothing.
    ASSERT_EQ(Set("TOM'S.BMP"), win::TRUE);
    EXPECT_EQ(shell.Calls().size(), calls);
}

TEST_F(DesktopServiceWallpaper, ThePortalGetsTheFileReadableWithoutAPreview)
{
    RecordingService portal(PrivateSessionBus::s_bus->Address(), kPortal, "/org/freedesktop/portal/desktop");
    ASSERT_TRUE(portal.Ready());
    Start(false);
    Write("SKY4.BMP", BmpBytes(kStripes, 4, BmpCompression::Rle4));
    ASSERT_EQ(Set("SKY4.BMP"), win::TRUE);
    const auto calls = portal.Calls();
    ASSERT_EQ(calls.size(), 1u);
    const QDBusMessage& call = calls[0];
    EXPECT_EQ(call.interface(), "org.freedesktop.portal.Wallpaper");
    EXPECT_EQ(call.member(), "SetWallpaperFile");
    // Guards the indexing below: argument 1 is the descriptor and argument 2 the options.
    ASSERT_EQ(call.arguments().size(), 3);
    const std::string bytes = FileBytes(call.arguments()[1].value<QDBusUnixFileDescriptor>());
    EXPECT_EQ(bytes.substr(0, 4), "\x89PNG") << "a run-length picture goes as a PNG copy";
    EXPECT_TRUE(HasStripes(QImage::fromData(QByteArray::fromStdString(bytes))));
    // A map inside a message arrives still marshalled as a QDBusArgument, so it needs qdbus_cast.
    const QVariantMap options = qdbus_cast<QVariantMap>(call.arguments()[2]);
    // Compared as a QVariant and not through toBool, which would also give false for a missing
    // key.
    EXPECT_EQ(options.value("show-preview"), QVariant(false));
    EXPECT_EQ(options.value("set-on").toString(), "background");
}

TEST_F(DesktopServiceWallpaper, TheUsersBackgroundCommandWinsOverTheDesktopsService)
{
    RecordingService shell(PrivateSessionBus::s_bus->Address(), kShell, "/PlasmaShell");
    ASSERT_TRUE(shell.Ready());
    Start(true);
    const auto copy = m_prefix.Path() / "shown.bmp";
    // Written after Start, so the host has to pick the command up when the wallpaper changes.
    m_prefix.Write("prefix/tessaly.ini", "[Desktop]\nCommand=/bin/cp %f " + copy.string() + "\n");
    Write("SKY.BMP", BmpBytes(kStripes, 8));
    ASSERT_EQ(Set("SKY.BMP"), win::TRUE);
    EXPECT_TRUE(testsupport::Eventually([&] { return std::filesystem::exists(copy); })) << "the command ran";
    EXPECT_TRUE(shell.Calls().empty()) << "the shell was asked too";

    // Without the command the next change goes to the shell again.
    m_prefix.Write("prefix/tessaly.ini", "[Desktop]\n");
    ASSERT_EQ(Set("SKY.BMP"), win::TRUE);
    // The same picture as before, yet it is sent: one shown by the command does not count as
    // already shown by the shell.
    EXPECT_EQ(shell.Calls().size(), 1u);
}

TEST_F(DesktopServiceWallpaper, AMissingOrRefusingServiceLeavesTheWallpaperUnrecorded)
{
    struct Case {
        const char* name;
        bool kde;
        bool served;
    };
    const Case cases[] = {
        {"no shell", true, false},
        {"the shell's script fails", true, true},
        {"no portal", false, false},
        {"the portal refuses", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lives for one case, so that the name is free again when the "no portal" case runs.
        std::optional<RecordingService> service;
        if (c.served) {
            service.emplace(PrivateSessionBus::s_bus->Address(), c.kde ? kShell : kPortal,
                            c.kde ? "/PlasmaShell" : "/org/freedesktop/portal/desktop");
            ASSERT_TRUE(service->Ready());
            service->Refuse("org.freedesktop.DBus.Error.Failed");
        }
        Start(c.kde);
        Write("SKY.BMP", BmpBytes(kStripes, 8));
        EXPECT_EQ(Set("SKY.BMP"), win::FALSE);
        EXPECT_EQ(Recorded(), "(before)");
        if (service) {
            // Tells a refusal from a service that was never called, since both leave the same
            // result and the same WIN.INI.
            EXPECT_EQ(service->Calls().size(), 1u) << "it was asked";
        }
        // Start assigns the new context, which would build it while the old one still lived;
        // dropping it here keeps them apart.
        m_context.reset();
    }
}

} // namespace
