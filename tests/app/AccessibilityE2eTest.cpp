// The real program read through the accessibility bus, as a screen reader reads it: a private
// session bus and accessibility bus for the tests, the bar started with the bridge always on,
// its objects found by role and name and its commands given by their actions on the bus.
#include "tests/app/ScreenReader.h"
#include "tests/app/SessionBus.h"
#include "tests/platform/host/PulseServer.h"
#include "tests/platform/host/WaveBytes.h"
#include "tests/support/BmpFile.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/RunnerProcesses.h"
#include "tests/support/SaverFile.h"
#include "tests/support/Eventually.h"
#include "tests/platform/host/XvfbDisplay.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <strings.h>

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <ctime>
#include <set>
#include <thread>

namespace {

using namespace std::chrono_literals;
using apptest::Accessible;
using testsupport::Eventually;
using apptest::ScreenReader;

std::filesystem::path Bin() { return std::filesystem::read_symlink("/proc/self/exe").parent_path(); }

// The clock's text for the local time now: the 12-hour clock without a leading zero.
std::string ClockNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const int hour = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
    char text[8];
    std::snprintf(text, sizeof text, "%d:%02d", hour, local.tm_min);
    return text;
}

std::vector<std::string> Names(const std::vector<Accessible>& objects)
{
    std::vector<std::string> names;
    for (const Accessible& object : objects)
        names.push_back(ScreenReader::Name(object.get()));
    return names;
}

std::function<bool(AtspiAccessible*)> WithRole(AtspiRole role)
{
    return [role](AtspiAccessible* object) { return ScreenReader::Role(object) == role; };
}

class AccessibilityE2e : public ::testing::Test {
protected:
    // One display and one bus for the suite: libatspi connects once per process.
    static void SetUpTestSuite()
    {
        for (const char* program : {"Xvfb", "dbus-daemon"})
            if (!testsupport::FindProgram(program))
                return;
        if (!std::filesystem::exists("/usr/libexec/at-spi-bus-launcher"))
            return;
        s_dir = new testsupport::TempDir;
        s_xvfb = new hosttest::XvfbDisplay(*testsupport::FindProgram("Xvfb"), "800x600x24", s_dir->Path() / "xvfb.log");
        if (!s_xvfb->Ready())
            return;
        const auto runtime = s_dir->Path() / "run";
        std::filesystem::create_directories(runtime);
        std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
        s_env = new std::vector<std::string>{"DISPLAY=" + s_xvfb->Name(), "XDG_RUNTIME_DIR=" + runtime.string(),
                                             "HOME=" + s_dir->Path().string(),
                                             "PATH=" + std::string(getenv("PATH") ? getenv("PATH") : "/usr/bin:/bin")};
        s_bus = new apptest::SessionBus(runtime, *s_env, s_dir->Path() / "bus.log");
        if (!s_bus->Ready())
            return;
        s_env->push_back("DBUS_SESSION_BUS_ADDRESS=" + s_bus->Address());
        // The Program Manager server that the dialog asks, started into the group so that it ends
        // with it: a server the bar started itself would live on in a session of its own.
        s_bus->Start(Bin() / "progman", {"PROGMAN"}, *s_env, s_dir->Path() / "programs.log");
        // Its socket is named for the prefix and display; it is the only one in this runtime folder.
        const auto listening = [&] {
            for (const std::string& name : testsupport::FolderEntries(runtime))
                if (name.starts_with("dde-PROGMAN-PROGMAN-"))
                    return true;
            return false;
        };
        if (!Eventually(listening))
            return;
        // This process reads the same session's accessibility bus, never the caller's.
        setenv("DBUS_SESSION_BUS_ADDRESS", s_bus->Address().c_str(), 1);
        setenv("DISPLAY", s_xvfb->Name().c_str(), 1);
        unsetenv("AT_SPI_BUS_ADDRESS");
        s_connected = ScreenReader::Connect();
    }

    static void TearDownTestSuite()
    {
        if (s_bus) {
            s_bus->Stop();
            if (s_bus->GroupAlive())
                ADD_FAILURE() << "a process of the bus's group is still running";
        }
        delete s_bus;
        delete s_env;
        delete s_xvfb;
        delete s_dir;
        s_bus = nullptr;
        s_env = nullptr;
        s_xvfb = nullptr;
        s_dir = nullptr;
    }

    void SetUp() override
    {
        if (!s_dir)
            GTEST_SKIP() << "Xvfb, dbus-daemon or at-spi2-core is not installed";
        ASSERT_TRUE(s_xvfb->Ready()) << s_xvfb->Failure();
        ASSERT_TRUE(s_bus && s_bus->Ready()) << "the session bus did not start";
        ASSERT_TRUE(s_connected) << "the Program Manager server did not start, or libatspi found no accessibility bus";
    }

    void TearDown() override
    {
        if (m_pid <= 0)
            return;
        kill(m_pid, SIGTERM);
        int status = 0;
        const bool ended = Eventually([&] { return waitpid(m_pid, &status, WNOHANG) == m_pid; }, 10s);
        if (!ended) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        EXPECT_TRUE(ended && WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the bar did not end cleanly";
    }

    // One launch entry for the bar: the built-in notepad, which the prefix always has.
    void WriteLaunchEntry(const std::string& title)
    {
        m_prefix.Write("drive_c/WINDOWS/MORVANE.INI",
                       "[LaunchBtns]\r\nLaunch(0)=\"" + title +
                           "\",\"C:\\WINDOWS\\NOTEPAD.EXE\",C:\\WINDOWS,C:\\WINDOWS\\NOTEPAD.EXE,0,0,0,0,0\r\n");
    }

    // Starts the bar and waits for its window on the bus.
    Accessible StartBar(const std::vector<std::string>& extraEnv = {})
    {
        std::vector<std::string> env = *s_env;
        // A variable given again replaces the suite's.
        std::erase_if(env, [&](const std::string& variable) {
            return std::any_of(extraEnv.begin(), extraEnv.end(), [&](const std::string& extra) {
                return extra.substr(0, extra.find('=') + 1) == variable.substr(0, variable.find('=') + 1);
            });
        });
        env.insert(env.end(), extraEnv.begin(), extraEnv.end());
        env.push_back("TESSALY_PREFIX=" + m_prefix.Path().string());
        env.push_back("QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1");
        m_pid = s_bus->Start(Bin() / "morvane", {}, env, s_dir->Path() / "programs.log");
        Accessible bar;
        Eventually([&] { return (bar = Bar()) != nullptr; });
        return bar;
    }

    // Keys and clicks on the test's display, as a user gives them.
    void Xdotool(const std::vector<std::string>& args) const
    {
        testsupport::ChildProcess tool(*testsupport::FindProgram("xdotool"), args, *s_env,
                                       s_dir->Path() / "programs.log");
        EXPECT_EQ(tool.WaitExit(std::chrono::seconds(20)), 0);
    }

    Accessible Application() const { return ScreenReader::Application(m_pid); }

    // The bar's window, once it shows.
    Accessible Bar() const
    {
        Accessible application = Application();
        Accessible bar = application ? ScreenReader::Find(application.get(), ATSPI_ROLE_FRAME, "Tessaly") : nullptr;
        return bar && ScreenReader::Has(bar.get(), ATSPI_STATE_SHOWING) ? std::move(bar) : nullptr;
    }

    // The system menu, while it is open: the child of the control-menu box.
    Accessible OpenSystemMenu() const
    {
        Accessible bar = Bar();
        Accessible box = bar ? ScreenReader::Find(bar.get(), ATSPI_ROLE_PUSH_BUTTON, "System") : nullptr;
        if (!box)
            return nullptr;
        for (Accessible& child : ScreenReader::Children(box.get()))
            if (ScreenReader::Role(child.get()) == ATSPI_ROLE_POPUP_MENU && ScreenReader::Has(child.get(), ATSPI_STATE_SHOWING))
                return std::move(child);
        return nullptr;
    }

    // Opens the system menu with the control-menu box's action; null when it does not open.
    Accessible ShowSystemMenu() const
    {
        const Accessible bar = Bar();
        const Accessible box = bar ? ScreenReader::Find(bar.get(), ATSPI_ROLE_PUSH_BUTTON, "System") : nullptr;
        EXPECT_TRUE(box) << "no control-menu box";
        if (!box || !ScreenReader::Do(box.get(), "ShowMenu"))
            return nullptr;
        Accessible menu;
        Eventually([&] { return (menu = OpenSystemMenu()) != nullptr; });
        return menu;
    }

    // Presses the menu's "Configuration..." and waits for the dialog.
    Accessible ChooseConfiguration(AtspiAccessible* menu) const
    {
        const Accessible configuration = ScreenReader::Find(menu, ATSPI_ROLE_MENU_ITEM, "Configuration...");
        EXPECT_TRUE(configuration);
        EXPECT_TRUE(configuration && ScreenReader::Do(configuration.get(), "Press")) << "the press did not return";
        Accessible dialog;
        Eventually([&] { return (dialog = Dialog()) != nullptr; });
        return dialog;
    }

    // Opens the dialog from the system menu and turns to the page of that tab; null, with the
    // failure said, when any step does not happen.
    Accessible DialogOnPage(const char* tabName) const
    {
        const Accessible menu = ShowSystemMenu();
        if (!menu) {
            ADD_FAILURE() << "the system menu did not open";
            return nullptr;
        }
        Accessible dialog = ChooseConfiguration(menu.get());
        const Accessible tab = dialog ? ScreenReader::Find(dialog.get(), ATSPI_ROLE_PAGE_TAB, tabName) : nullptr;
        if (!tab || !ScreenReader::Do(tab.get(), "Press")) {
            ADD_FAILURE() << "the dialog did not open on " << tabName;
            return nullptr;
        }
        return dialog;
    }

    Accessible Dialog() const
    {
        Accessible application = Application();
        Accessible dialog = application ? ScreenReader::Find(application.get(), ATSPI_ROLE_DIALOG, "Configuration") : nullptr;
        return dialog && ScreenReader::Has(dialog.get(), ATSPI_STATE_SHOWING) ? std::move(dialog) : nullptr;
    }

    // Opens the dialog from the system menu and waits until it takes the keys.
    Accessible OpenDialog() const
    {
        const Accessible menu = ShowSystemMenu();
        if (!menu)
            return nullptr;
        Accessible dialog = ChooseConfiguration(menu.get());
        if (!dialog || !Eventually([&] {
                const Accessible now = Dialog();
                return now && ScreenReader::Has(now.get(), ATSPI_STATE_ACTIVE);
            }))
            return nullptr;
        return dialog;
    }

    // Starts the bar and opens the dialog for the keys; null when either fails.
    Accessible StartWithDialog()
    {
        return StartBar() ? OpenDialog() : nullptr;
    }

    // Presses the key and waits for the dialog to close.
    bool CloseWith(const std::string& key) const
    {
        Keys({key});
        return Eventually([&] { return Dialog() == nullptr; });
    }

    // The dialog's first showing object with the name that is not a label.
    Accessible Showing(const std::string& name) const
    {
        const Accessible dialog = Dialog();
        auto found = dialog ? ScreenReader::FindAll(dialog.get(),
                                                    [&](AtspiAccessible* object) {
                                                        return ScreenReader::Name(object) == name &&
                                                               ScreenReader::Role(object) != ATSPI_ROLE_LABEL &&
                                                               ScreenReader::Has(object, ATSPI_STATE_SHOWING);
                                                    })
                            : std::vector<Accessible>{};
        return found.empty() ? nullptr : std::move(found.front());
    }

    // The dialog's objects that hold the focus, list rows aside.
    std::vector<Accessible> Focused() const
    {
        const Accessible dialog = Dialog();
        return dialog ? ScreenReader::FindAll(dialog.get(),
                                              [](AtspiAccessible* object) {
                                                  if (!ScreenReader::Has(object, ATSPI_STATE_FOCUSED))
                                                      return false;
                                                  // A ticked list's rows are check boxes in a list.
                                                  AtspiAccessible* parent = atspi_accessible_get_parent(object, nullptr);
                                                  const bool row = ScreenReader::Role(object) == ATSPI_ROLE_LIST_ITEM ||
                                                                   (parent && ScreenReader::Role(parent) == ATSPI_ROLE_LIST);
                                                  if (parent)
                                                      g_object_unref(parent);
                                                  return !row;
                                              })
                      : std::vector<Accessible>{};
    }

    // Keys pressed on the keyboard, one after another, to the active window.
    void Keys(const std::vector<std::string>& keys) const
    {
        std::vector<std::string> args{"key"};
        args.insert(args.end(), keys.begin(), keys.end());
        Xdotool(args);
    }

    void Click(AtspiAccessible* object) const
    {
        const auto centre = ScreenReader::Centre(object);
        ASSERT_TRUE(centre) << ScreenReader::Name(object) << " has no place on the screen";
        Xdotool({"mousemove", std::to_string(centre->first), std::to_string(centre->second), "click", "1"});
    }

    static inline testsupport::TempDir* s_dir = nullptr;
    static inline hosttest::XvfbDisplay* s_xvfb = nullptr;
    static inline std::vector<std::string>* s_env = nullptr;
    static inline apptest::SessionBus* s_bus = nullptr;
    static inline bool s_connected = false;

    testsupport::TempDir m_prefix;
    pid_t m_pid = -1;
};

TEST_F(AccessibilityE2e, TheBarReadsAsItsWindowWithTheLaunchButtonAndTheClock)
{
    WriteLaunchEntry("Notepad");
    const Accessible bar = StartBar();
    ASSERT_TRUE(bar) << "no window named Tessaly on the bus";

    Accessible button;
    ASSERT_TRUE(Eventually([&] {
        const Accessible now = Bar();
        return now && (button = ScreenReader::Find(now.get(), ATSPI_ROLE_PUSH_BUTTON, "Notepad")) != nullptr;
    })) << "no push button named after the launch entry";
    const auto actions = ScreenReader::Actions(button.get());
    EXPECT_NE(std::find(actions.begin(), actions.end(), "Press"), actions.end());

    // The clock is the window's one label; it reads the time once the first tick has shown it.
    std::string heard, before, after;
    EXPECT_TRUE(Eventually([&] {
        const Accessible now = Bar();
        const auto labels = now ? ScreenReader::FindAll(now.get(), WithRole(ATSPI_ROLE_LABEL)) : std::vector<Accessible>{};
        before = ClockNow();
        heard = labels.size() == 1 ? ScreenReader::Name(labels.front().get()) : "";
        after = ClockNow();
        return heard == before || heard == after;
    })) << "the clock reads \"" << heard << "\" at " << after;
}

TEST_F(AccessibilityE2e, TheSystemMenuOpensTheDialogWhosePagesTurnFromTheBus)
{
    WriteLaunchEntry("Notepad");
    ASSERT_TRUE(StartBar()) << "no window named Tessaly on the bus";
    const Accessible menu = ShowSystemMenu();
    ASSERT_TRUE(menu) << "the system menu did not open";

    // The bar's window can be moved, minimised and closed; a fixed size is neither sized nor maximised.
    const std::vector<std::pair<std::string, bool>> expected{
        {"Restore", false}, {"Move", true},  {"Size", false},          {"Minimize", true}, {"Maximize", false},
        {"Close", true},    {"Configuration...", true}, {"Always on Top", true}, {"Help", true}, {"About...", true}};
    const auto items = ScreenReader::FindAll(menu.get(), [](AtspiAccessible* object) {
        return ScreenReader::Role(object) == ATSPI_ROLE_MENU_ITEM || ScreenReader::Role(object) == ATSPI_ROLE_CHECK_BOX;
    });
    std::vector<std::pair<std::string, bool>> heard;
    for (const Accessible& item : items)
        heard.emplace_back(ScreenReader::Name(item.get()), ScreenReader::Has(item.get(), ATSPI_STATE_ENABLED));
    EXPECT_EQ(heard, expected);

    const Accessible dialog = ChooseConfiguration(menu.get());
    ASSERT_TRUE(dialog) << "the dialog did not open";
    EXPECT_TRUE(Eventually([&] { return OpenSystemMenu() == nullptr; })) << "the menu stays open";

    const auto tabs = ScreenReader::FindAll(dialog.get(), WithRole(ATSPI_ROLE_PAGE_TAB));
    EXPECT_EQ(Names(tabs), (std::vector<std::string>{"Launcher", "System Sounds", "Wallpaper", "Screen Savers", "General Setup"}));
    ASSERT_EQ(tabs.size(), 5u);
    EXPECT_TRUE(ScreenReader::Has(tabs[4].get(), ATSPI_STATE_SELECTED)) << "the dialog opens on General Setup";

    ASSERT_TRUE(ScreenReader::Do(tabs[0].get(), "Press"));
    Accessible list;
    EXPECT_TRUE(Eventually([&] {
        const Accessible now = Dialog();
        list = now ? ScreenReader::Find(now.get(), ATSPI_ROLE_LIST, "Selected Applications for Launcher") : nullptr;
        return list && ScreenReader::Has(list.get(), ATSPI_STATE_SHOWING) &&
               ScreenReader::Has(tabs[0].get(), ATSPI_STATE_SELECTED) && !ScreenReader::Has(tabs[4].get(), ATSPI_STATE_SELECTED);
    })) << "the Launcher page does not show";
    ASSERT_TRUE(list);
    EXPECT_EQ(Names(ScreenReader::FindAll(list.get(), WithRole(ATSPI_ROLE_LIST_ITEM))), std::vector<std::string>{"Notepad"})
        << "the launch list's row";
}

// A dialog's system menu, as Windows 3.1 dialogs have it: Move and Close, nothing greyed.
TEST_F(AccessibilityE2e, TheDialogsSystemMenuListsMoveAndCloseAlone)
{
    const Accessible dialog = StartWithDialog();
    ASSERT_TRUE(dialog) << "the dialog did not open";
    const Accessible box = ScreenReader::Find(dialog.get(), ATSPI_ROLE_PUSH_BUTTON, "System");
    ASSERT_TRUE(box && ScreenReader::Do(box.get(), "ShowMenu")) << "no control-menu box";
    std::vector<std::string> items;
    ASSERT_TRUE(Eventually([&] {
        for (const Accessible& child : ScreenReader::Children(box.get()))
            if (ScreenReader::Role(child.get()) == ATSPI_ROLE_POPUP_MENU && ScreenReader::Has(child.get(), ATSPI_STATE_SHOWING)) {
                items = Names(ScreenReader::FindAll(child.get(), WithRole(ATSPI_ROLE_MENU_ITEM)));
                return true;
            }
        return false;
    })) << "the dialog's system menu did not open";
    EXPECT_EQ(items, (std::vector<std::string>{"Move", "Close"}));
    Keys({"Escape"});
}

// "Always on Top" reads as an item that can be checked, ticked or not, and its tick follows the
// command: a screen reader says "not checked" before it is chosen and "checked" after.
TEST_F(AccessibilityE2e, AlwaysOnTopReadsAsACheckableItemWhoseTickFollowsTheCommand)
{
    ASSERT_TRUE(StartBar()) << "no window named Tessaly on the bus";
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on ? "on" : "off");
        const Accessible menu = ShowSystemMenu();
        ASSERT_TRUE(menu) << "the system menu did not open";
        auto items = ScreenReader::FindAll(menu.get(), [](AtspiAccessible* object) {
            return ScreenReader::Name(object) == "Always on Top";
        });
        ASSERT_EQ(items.size(), 1u);
        const Accessible& item = items.front();
        // A checkable state, or the role of a thing that is checked or not.
        const AtspiRole role = ScreenReader::Role(item.get());
        EXPECT_TRUE(ScreenReader::Has(item.get(), ATSPI_STATE_CHECKABLE) || role == ATSPI_ROLE_CHECK_BOX ||
                    role == ATSPI_ROLE_CHECK_MENU_ITEM)
            << "read as a plain command";
        EXPECT_EQ(ScreenReader::Has(item.get(), ATSPI_STATE_CHECKED), on);
        ASSERT_TRUE(ScreenReader::Do(item.get(), "Press"));
        ASSERT_TRUE(Eventually([&] { return OpenSystemMenu() == nullptr; })) << "the menu stays open";
    }
}

TEST_F(AccessibilityE2e, TheSoundsPageReadsThePreviewPlayersButtonsByName)
{
    ASSERT_TRUE(StartBar()) << "no window named Tessaly on the bus";
    const Accessible dialog = DialogOnPage("System Sounds");
    ASSERT_TRUE(dialog);

    // No file is open in the player yet: its three buttons are there, each disabled.
    const auto playerButton = [](AtspiAccessible* object) {
        const std::string name = ScreenReader::Name(object);
        return ScreenReader::Role(object) == ATSPI_ROLE_PUSH_BUTTON && ScreenReader::Has(object, ATSPI_STATE_SHOWING) &&
               (name == "Play" || name == "Pause" || name == "Stop");
    };
    std::vector<Accessible> buttons;
    ASSERT_TRUE(Eventually([&] {
        const Accessible now = Dialog();
        buttons = now ? ScreenReader::FindAll(now.get(), playerButton) : std::vector<Accessible>{};
        return buttons.size() == 3;
    })) << "the player's buttons are not on the bus";
    EXPECT_EQ(Names(buttons), (std::vector<std::string>{"Play", "Pause", "Stop"}));
    for (const Accessible& button : buttons)
        EXPECT_FALSE(ScreenReader::Has(button.get(), ATSPI_STATE_ENABLED)) << ScreenReader::Name(button.get());
    // The control itself reads as its label says, beside the label.
    const auto player = ScreenReader::FindAll(dialog.get(), [](AtspiAccessible* object) {
        return ScreenReader::Role(object) != ATSPI_ROLE_LABEL && ScreenReader::Name(object) == "Preview Sound";
    });
    EXPECT_EQ(player.size(), 1u) << "the player is not named";
}

// With a sound server of the test's own: the keys move to a wave row, which the player opens, and
// its Play sends the wave to the server's sink until Stop.
TEST_F(AccessibilityE2e, ThePreviewPlayerPlaysTheChosenWaveRowToTheSoundServer)
{
    for (const char* program : {"xdotool", "pactl"})
        if (!testsupport::FindProgram(program))
            GTEST_SKIP() << program << " is not installed";
    if (!hosttest::PulseServer::Installed())
        GTEST_SKIP() << "pulseaudio is not installed";
    hosttest::PulseServer server;
    const std::string failure = server.Start(1);
    ASSERT_TRUE(failure.empty()) << failure;
    // Ten seconds of sound: still playing while the test looks.
    m_prefix.Write("drive_c/WINDOWS/LONG.WAV", hosttest::PcmWave(16, 1, 11025, 110250));
    m_prefix.Write("drive_c/WINDOWS/MORVANE.INI", "[sounds.SystemStart]\r\n0=C:\\WINDOWS\\LONG.WAV\r\n");
    m_prefix.Write("drive_c/WINDOWS/WIN.INI", "[sounds]\r\nSystemStart=tada.wav,Windows Start\r\n");
    const std::string address = "PULSE_SERVER=" + server.Address();
    ASSERT_TRUE(StartBar({address})) << "no window named Tessaly on the bus";
    ASSERT_TRUE(DialogOnPage("System Sounds"));

    const auto showing = [](AtspiAccessible* object, const char* name) {
        return ScreenReader::Name(object) == name && ScreenReader::Has(object, ATSPI_STATE_SHOWING);
    };
    const auto find = [&](const char* name) {
        const Accessible now = Dialog();
        auto found = now ? ScreenReader::FindAll(now.get(), [&](AtspiAccessible* o) { return showing(o, name); })
                         : std::vector<Accessible>{};
        return found.empty() ? nullptr : std::move(found.front());
    };
    // A click on the event row, then the keys open it and move to its wave: the player opens the
    // wave and offers Play.
    Accessible event;
    ASSERT_TRUE(Eventually([&] { return (event = find("SystemStart")) != nullptr; })) << "no event row on the bus";
    const auto centre = ScreenReader::Centre(event.get());
    ASSERT_TRUE(centre);
    Xdotool({"mousemove", std::to_string(centre->first), std::to_string(centre->second), "click", "1"});
    Xdotool({"key", "Right", "Down"});
    Accessible play;
    const auto playOffered = [&] {
        play = find("Play");
        return play && ScreenReader::Has(play.get(), ATSPI_STATE_ENABLED);
    };
    EXPECT_TRUE(Eventually(playOffered));
    ASSERT_TRUE(playOffered()) << "the wave row did not open in the player";

    const auto sinkInputs = [&] {
        const auto log = s_dir->Path() / "pactl.out";
        std::filesystem::remove(log);
        testsupport::ChildProcess pactl(*testsupport::FindProgram("pactl"), {"list", "short", "sink-inputs"},
                                        {address}, log);
        EXPECT_EQ(pactl.WaitExit(std::chrono::seconds(20)), 0);
        std::string lines = testsupport::ReadFile(log);
        return std::count(lines.begin(), lines.end(), '\n');
    };
    ASSERT_TRUE(ScreenReader::Do(play.get(), "Press"));
    EXPECT_TRUE(Eventually([&] { return sinkInputs() == 1; })) << "no stream on the server";
    const Accessible stop = find("Stop");
    ASSERT_TRUE(stop && ScreenReader::Has(stop.get(), ATSPI_STATE_ENABLED)) << "Stop is not offered while playing";
    ASSERT_TRUE(ScreenReader::Do(stop.get(), "Press"));
    EXPECT_TRUE(Eventually([&] { return sinkInputs() == 0; })) << "the stream stays after Stop";
}

// A dropped-down list takes Escape before the dialog: the list closes and the dialog with its
// edits stays; Escape once the list is up again is the dialog's Cancel.
TEST_F(AccessibilityE2e, EscapeInADroppedDownDriveListClosesTheListNotTheDialog)
{
    if (!testsupport::FindProgram("xdotool"))
        GTEST_SKIP() << "xdotool is not installed";
    ASSERT_TRUE(StartWithDialog()) << "the dialog did not open and take the keys";
    const Accessible dialog = Dialog();
    const Accessible sounds = dialog ? ScreenReader::Find(dialog.get(), ATSPI_ROLE_PAGE_TAB, "System Sounds") : nullptr;
    ASSERT_TRUE(sounds && ScreenReader::Do(sounds.get(), "Press"));
    const auto drives = [&] {
        const Accessible dialog = Dialog();
        auto found = dialog ? ScreenReader::FindAll(dialog.get(),
                                                    [](AtspiAccessible* object) {
                                                        return ScreenReader::Role(object) == ATSPI_ROLE_COMBO_BOX &&
                                                               ScreenReader::Has(object, ATSPI_STATE_SHOWING);
                                                    })
                            : std::vector<Accessible>{};
        return found.size() == 1 ? std::move(found.front()) : nullptr;
    };
    Accessible drive;
    ASSERT_TRUE(Eventually([&] { return (drive = drives()) != nullptr; })) << "no drive box on the System Sounds page";
    const auto dropped = [&](bool expanded) {
        return Eventually([&] {
            const Accessible now = drives();
            return now && ScreenReader::Has(now.get(), ATSPI_STATE_EXPANDED) == expanded;
        });
    };
    // A click drops the list down and leaves the focus on the box.
    Click(drive.get());
    ASSERT_TRUE(dropped(true)) << "the click did not drop the drive list down";
    Keys({"Escape"});
    ASSERT_TRUE(dropped(false)) << "Escape left the drive list open";
    EXPECT_TRUE(Dialog()) << "Escape in the dropped-down list closed the dialog";
    Keys({"alt+Down"});
    ASSERT_TRUE(dropped(true)) << "Alt+Down did not drop the drive list down";
    Keys({"Escape"});
    ASSERT_TRUE(dropped(false)) << "Escape left the drive list open";
    EXPECT_TRUE(Dialog()) << "Escape in the dropped-down list closed the dialog";
    EXPECT_TRUE(CloseWith("Escape")) << "Escape on the closed box does not cancel";
}

// Enter on a control that is no push button presses the default button, OK: the dialog closes and
// keeps the change the click made.
TEST_F(AccessibilityE2e, EnterOnACheckBoxOrAColourButtonPressesOk)
{
    if (!testsupport::FindProgram("xdotool"))
        GTEST_SKIP() << "xdotool is not installed";
    ASSERT_TRUE(StartBar()) << "no window named Tessaly on the bus";
    for (const char* control : {"Wallpaper Launcher", "Red"}) {
        SCOPED_TRACE(control);
        ASSERT_TRUE(OpenDialog()) << "the dialog did not open and take the keys";
        Accessible target;
        ASSERT_TRUE(Eventually([&] { return (target = Showing(control)) != nullptr; }));
        const bool checked = ScreenReader::Has(target.get(), ATSPI_STATE_CHECKED);
        Click(target.get());
        ASSERT_TRUE(Eventually([&] {
            const Accessible now = Showing(control);
            return now && ScreenReader::Has(now.get(), ATSPI_STATE_CHECKED) != checked &&
                   ScreenReader::Has(now.get(), ATSPI_STATE_FOCUSED);
        })) << "the click did not change and focus the control";
        ASSERT_TRUE(CloseWith("Return")) << "Enter did not close the dialog";
        ASSERT_TRUE(OpenDialog()) << "the dialog did not open again";
        ASSERT_TRUE(Eventually([&] { return (target = Showing(control)) != nullptr; }));
        EXPECT_NE(ScreenReader::Has(target.get(), ATSPI_STATE_CHECKED), checked) << "Enter cancelled the change";
        ASSERT_TRUE(CloseWith("Escape")) << "Escape did not close the dialog";
    }
}

// The keys of a property sheet turn the pages wherever the focus is; the dialog opens on the
// last page, General Setup, with the focus on OK.
TEST_F(AccessibilityE2e, ThePageKeysTurnTheNotebookBothWays)
{
    if (!testsupport::FindProgram("xdotool"))
        GTEST_SKIP() << "xdotool is not installed";
    ASSERT_TRUE(StartWithDialog()) << "the dialog did not open and take the keys";
    const std::vector<std::pair<std::string, std::string>> steps{{"ctrl+Next", "Launcher"},
                                                                 {"ctrl+Prior", "General Setup"},
                                                                 {"ctrl+shift+Tab", "Screen Savers"},
                                                                 {"ctrl+Prior", "Wallpaper"},
                                                                 {"ctrl+Tab", "Screen Savers"},
                                                                 {"ctrl+Next", "General Setup"}};
    for (const auto& [key, page] : steps) {
        Keys({key});
        std::vector<std::string> selected;
        EXPECT_TRUE(Eventually([&] {
            const Accessible dialog = Dialog();
            selected = dialog ? Names(ScreenReader::FindAll(dialog.get(),
                                                            [](AtspiAccessible* object) {
                                                                return ScreenReader::Role(object) == ATSPI_ROLE_PAGE_TAB &&
                                                                       ScreenReader::Has(object, ATSPI_STATE_SELECTED);
                                                            }))
                              : std::vector<std::string>{};
            return selected == std::vector<std::string>{page};
        })) << key << " leaves the page " << (selected.empty() ? "" : selected.front());
    }
}

// Tab from the Wallpaper tab goes to the wallpaper list: the field that only shows the current
// wallpaper is no stop.
TEST_F(AccessibilityE2e, TabFromTheWallpaperTabGoesToTheWallpaperList)
{
    if (!testsupport::FindProgram("xdotool"))
        GTEST_SKIP() << "xdotool is not installed";
    ASSERT_TRUE(StartWithDialog()) << "the dialog did not open and take the keys";
    const Accessible dialog = Dialog();
    const Accessible wallpaper = dialog ? ScreenReader::Find(dialog.get(), ATSPI_ROLE_PAGE_TAB, "Wallpaper") : nullptr;
    ASSERT_TRUE(wallpaper && ScreenReader::Do(wallpaper.get(), "Press"));
    ASSERT_TRUE(Eventually([&] { return ScreenReader::Has(wallpaper.get(), ATSPI_STATE_SELECTED); }));
    const auto focused = [&](const std::function<bool(AtspiAccessible*)>& test, std::chrono::milliseconds wait) {
        return Eventually(
            [&] {
                for (const Accessible& object : Focused())
                    if (test(object.get()))
                        return true;
                return false;
            },
            wait);
    };
    const auto isTab = [](AtspiAccessible* object) {
        return ScreenReader::Role(object) == ATSPI_ROLE_PAGE_TAB && ScreenReader::Name(object) == "Wallpaper";
    };
    bool onTheTab = false;
    for (int i = 0; i < 20 && !onTheTab; ++i) {
        Keys({"Tab"});
        onTheTab = focused(isTab, 1s);
    }
    ASSERT_TRUE(onTheTab) << "Tab never reached the Wallpaper tab";
    Keys({"Tab"});
    std::string names;
    const bool onTheList = focused([&](AtspiAccessible* object) {
        names += "[" + ScreenReader::Name(object) + "]";
        return ScreenReader::Role(object) == ATSPI_ROLE_LIST && ScreenReader::Name(object).starts_with("[X] Tiled");
    }, 10s);
    EXPECT_TRUE(onTheList) << "the first stop on the page is not the wallpaper list; focused: " << names.substr(0, 200);
}

// From the keyboard the system menu opens with its first choice focused: by Alt+Space, or by Alt
// alone, which lights the control-menu box and gives it the next key, Down. Escape puts a lit
// box out, so that the Down after it is nobody's.
TEST_F(AccessibilityE2e, AltSpaceOrAltThenDownOpensTheSystemMenuWithItsFirstChoiceFocused)
{
    if (!testsupport::FindProgram("xdotool"))
        GTEST_SKIP() << "xdotool is not installed";
    ASSERT_TRUE(StartBar()) << "no window named Tessaly on the bus";
    // The keys go to the active window: the bar, once it says so.
    ASSERT_TRUE(Eventually([&] {
        const Accessible bar = Bar();
        return bar && ScreenReader::Has(bar.get(), ATSPI_STATE_ACTIVE);
    })) << "the bar is not the active window";
    Keys({"alt", "Escape", "Down"});
    EXPECT_FALSE(Eventually([&] { return OpenSystemMenu() != nullptr; }, 1s)) << "Down after Escape opened the menu";
    for (const std::vector<std::string>& keys : {std::vector<std::string>{"alt+space"}, {"alt", "Down"}}) {
        SCOPED_TRACE(keys.back());
        Keys(keys);
        Accessible menu;
        ASSERT_TRUE(Eventually([&] { return (menu = OpenSystemMenu()) != nullptr; })) << "the keys opened no menu";
        // Restore does not apply to a normal window, so the keyboard starts on Move.
        const auto focused = ScreenReader::FindAll(
            menu.get(), [](AtspiAccessible* item) { return ScreenReader::Has(item, ATSPI_STATE_FOCUSED); });
        EXPECT_EQ(Names(focused), std::vector<std::string>{"Move"});
        Keys({"Escape"});
        ASSERT_TRUE(Eventually([&] { return OpenSystemMenu() == nullptr; })) << "Escape left the menu open";
    }
}

// Keyboard only on the launch list: the arrow keys select a line, which offers Remove as a click
// does, and Alt+R removes it.
TEST_F(AccessibilityE2e, TheArrowKeysOnTheLaunchListOfferRemove)
{
    if (!testsupport::FindProgram("xdotool"))
        GTEST_SKIP() << "xdotool is not installed";
    const std::string entry = "\",\"C:\\WINDOWS\\NOTEPAD.EXE\",C:\\WINDOWS,C:\\WINDOWS\\NOTEPAD.EXE,0,0,0,0,0\r\n";
    m_prefix.Write("drive_c/WINDOWS/MORVANE.INI",
                   "[LaunchBtns]\r\nLaunch(0)=\"First" + entry + "Launch(1)=\"Second" + entry);
    ASSERT_TRUE(StartBar()) << "no window named Tessaly on the bus";
    ASSERT_TRUE(DialogOnPage("Launcher"));

    const auto showing = [&](AtspiRole role, const char* name) -> Accessible {
        const Accessible now = Dialog();
        Accessible found = now ? ScreenReader::Find(now.get(), role, name) : nullptr;
        return found && ScreenReader::Has(found.get(), ATSPI_STATE_SHOWING) ? std::move(found) : nullptr;
    };
    const auto rows = [&] {
        const Accessible list = showing(ATSPI_ROLE_LIST, "Selected Applications for Launcher");
        return list ? Names(ScreenReader::FindAll(list.get(), WithRole(ATSPI_ROLE_LIST_ITEM)))
                    : std::vector<std::string>{};
    };
    const auto removeOffered = [&] {
        const Accessible remove = showing(ATSPI_ROLE_PUSH_BUTTON, "Remove");
        return remove && ScreenReader::Has(remove.get(), ATSPI_STATE_ENABLED);
    };
    ASSERT_TRUE(Eventually([&] { return rows().size() == 2; })) << "the launch list does not show its two lines";
    ASSERT_FALSE(removeOffered()) << "Remove starts disabled";
    // The list's middle lies below its two lines: the click focuses the list and selects nothing.
    const Accessible list = showing(ATSPI_ROLE_LIST, "Selected Applications for Launcher");
    const auto centre = list ? ScreenReader::Centre(list.get()) : std::nullopt;
    ASSERT_TRUE(centre);
    Xdotool({"mousemove", std::to_string(centre->first), std::to_string(centre->second), "click", "1"});
    EXPECT_FALSE(removeOffered()) << "a click on no line offers Remove";
    Xdotool({"key", "Down", "Down"});
    EXPECT_TRUE(Eventually(removeOffered)) << "the keys selected a line but Remove stays disabled";
    Xdotool({"key", "alt+r"});
    EXPECT_TRUE(Eventually([&] { return rows().size() == 1; })) << "Alt+R removed no line";
    EXPECT_FALSE(removeOffered()) << "Remove is disabled again after the removal";
}


// Test of a saver that cannot run says so in the box, as on Windows 3.1, and starts nothing: one
// that imports a module found nowhere, and, without the Windows runner, any saver not our own.
TEST_F(AccessibilityE2e, TestOfASaverThatCannotRunShowsTheBoxAndStartsNothing)
{
    if (!testsupport::FindProgram("xdotool"))
        GTEST_SKIP() << "xdotool is not installed";
    const auto runner = testsupport::FindProgram("wine");
    struct Case {
        const char* file;
        std::vector<std::string> imports;
        bool withRunner;
    };
    const Case cases[] = {
        {"NEEDS.SCR", {"KERNEL", "WNSSAV2"}, true},
        {"OTHER.SCR", {"KERNEL", "USER"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        if (c.withRunner && !runner) {
            ADD_FAILURE() << "the Windows runner (wine) is not installed; scripts/install-deps installs it";
            continue;
        }
        const std::string path = std::string("C:\\WINDOWS\\") + c.file;
        m_prefix.Write(std::string("drive_c/WINDOWS/") + c.file, testsupport::SaverFile("SCRNSAVE : Other", "NE", c.imports));
        m_prefix.Write("drive_c/WINDOWS/MORVANE.INI", "[ScreenSaver]\r\n0=Other^" + path + "\r\n");
        // Without the runner: a PATH with none of the runner's programs.
        const std::vector<std::string> extraEnv = c.withRunner ? std::vector<std::string>{}
                                                               : std::vector<std::string>{"PATH=" + (m_prefix.Path() / "no-runner").string()};
        ASSERT_TRUE(StartBar(extraEnv)) << "no window named Tessaly on the bus";
        ASSERT_TRUE(DialogOnPage("Screen Savers"));
        const Accessible list = Showing("Screen Saver List");
        const auto rows = list ? ScreenReader::FindAll(list.get(), WithRole(ATSPI_ROLE_LIST_ITEM)) : std::vector<Accessible>{};
        ASSERT_EQ(rows.size(), 1u) << "the saver list does not show its row";
        Click(rows.front().get());
        const Accessible test = Showing("Test");
        ASSERT_TRUE(test && Eventually([&] { return ScreenReader::Has(test.get(), ATSPI_STATE_ENABLED); }));
        Click(test.get());
        const std::string message = "Could not execute " + path + " /s";
        const auto box = [&] {
            const Accessible application = Application();
            return application ? ScreenReader::FindAll(application.get(), [&](AtspiAccessible* object) {
                return ScreenReader::Name(object) == message && ScreenReader::Has(object, ATSPI_STATE_SHOWING);
            }).size() : 0u;
        };
        EXPECT_TRUE(Eventually([&] { return box() > 0; })) << "no box says: " << message;
        Keys({"Return"});
        EXPECT_TRUE(Eventually([&] { return box() == 0; })) << "the box did not close";
        for (const pid_t pid : testsupport::RunnerProcesses(m_prefix.Path()))
            EXPECT_EQ(testsupport::ReadFile("/proc/" + std::to_string(pid) + "/cmdline").find(c.file), std::string::npos)
                << "the saver runs";
        EXPECT_TRUE(CloseWith("Escape"));
        TearDown();
        m_pid = -1;
        // The bar readied the runner for the saver it found: the runner ends after the bar.
        if (c.withRunner)
            testsupport::EndRunner(*runner, m_prefix.Path(), *s_env, s_dir->Path() / "programs.log");
    }
}

// Setup of our Windows saver from the page runs it through the runner, once the bar has the
// runner's prefix prepared, and the value its setup writes is in our CONTROL.INI.
TEST_F(AccessibilityE2e, SetupOfAWindowsSaverWritesIntoOurControlIni)
{
    if (!testsupport::FindProgram("xdotool"))
        GTEST_SKIP() << "xdotool is not installed";
    const auto runner = testsupport::FindProgram("wine");
    if (!runner)
        GTEST_SKIP() << "the Windows runner (wine) is not installed; scripts/install-deps installs it";
    const auto saver = Bin() / "winsavers/TESTSAV.SCR";
    if (!std::filesystem::exists(saver))
        GTEST_SKIP() << "the tests' Windows savers were not built: i686-w64-mingw32-gcc was not there at build time";
    m_prefix.Write("drive_c/WINDOWS/TESTSAV.SCR", testsupport::ReadFile(saver));
    m_prefix.Write("drive_c/WINDOWS/MORVANE.INI", "[ScreenSaver]\r\n0=Test Saver^C:\\WINDOWS\\TESTSAV.SCR\r\n");
    ASSERT_TRUE(StartBar()) << "no window named Tessaly on the bus";
    ASSERT_TRUE(DialogOnPage("Screen Savers"));
    const Accessible list = Showing("Screen Saver List");
    const auto rows = list ? ScreenReader::FindAll(list.get(), WithRole(ATSPI_ROLE_LIST_ITEM)) : std::vector<Accessible>{};
    ASSERT_EQ(rows.size(), 1u) << "the saver list does not show its row";
    Click(rows.front().get());
    const Accessible setup = Showing("Setup");
    ASSERT_TRUE(setup && Eventually([&] { return ScreenReader::Has(setup.get(), ATSPI_STATE_ENABLED); }));
    Click(setup.get());
    const auto controlIni = [&] {
        for (const std::string& name : testsupport::FolderEntries(m_prefix.Path() / "drive_c/WINDOWS"))
            if (strcasecmp(name.c_str(), "CONTROL.INI") == 0)
                return testsupport::ReadFile(m_prefix.Path() / "drive_c/WINDOWS" / name);
        return std::string();
    };
    EXPECT_TRUE(Eventually([&] { return controlIni().find("Setting=written by setup") != std::string::npos; }, 120s))
        << "CONTROL.INI holds:\n" << controlIni();
    EXPECT_TRUE(CloseWith("Escape"));
    TearDown();
    m_pid = -1;
    testsupport::EndRunner(*runner, m_prefix.Path(), *s_env, s_dir->Path() / "programs.log");
    EXPECT_TRUE(Eventually([&] { return testsupport::RunnerProcesses(m_prefix.Path()).empty(); }))
        << "processes still run on the prefix";
}

// What a screen reader announces: every showing object under root that would be read as nothing
// or as the wrong kind of thing, one line each with its path of roles. The rule: an object with an
// unknown role, or a filler or panel with no children (a leaf that shows something is a control
// or a picture, not layout), has an unfitting role, save the toolkit's bare drawing surface of a
// text view, which the reader passes over as it reads the text through the view itself; every showing object needs a name, except
// separators, which are announced by their role, and pure layout containers (filler, panel, scroll
// pane, viewport, scroll bar) that hold children, as the reader announces those children instead.
// A ticked row is a check box: a list item reads unticked as a plain row, as the bus carries no
// checkable state.
std::vector<std::string> Unannounced(AtspiAccessible* root, const std::string& path = "")
{
    const AtspiRole rootRole = ScreenReader::Role(root);
    const bool textView = rootRole == ATSPI_ROLE_TEXT || rootRole == ATSPI_ROLE_LABEL;
    static const std::vector<AtspiRole> kLayout{ATSPI_ROLE_FILLER, ATSPI_ROLE_PANEL, ATSPI_ROLE_SCROLL_PANE,
                                                ATSPI_ROLE_VIEWPORT, ATSPI_ROLE_SCROLL_BAR};
    std::vector<std::string> faults;
    for (const Accessible& child : ScreenReader::Children(root)) {
        AtspiAccessible* object = child.get();
        if (!ScreenReader::Has(object, ATSPI_STATE_SHOWING))
            continue;
        const AtspiRole role = ScreenReader::Role(object);
        gchar* roleName = atspi_role_get_name(role);
        const std::string here = path + "/" + (roleName ? roleName : "?");
        g_free(roleName);
        const std::string name = ScreenReader::Name(object);
        const bool parent = !ScreenReader::Children(object).empty();
        const bool layout = std::find(kLayout.begin(), kLayout.end(), role) != kLayout.end();
        const bool surface = textView && role == ATSPI_ROLE_FILLER && !parent;
        if (surface)
            continue;
        if (role == ATSPI_ROLE_UNKNOWN || role == ATSPI_ROLE_INVALID ||
            ((role == ATSPI_ROLE_FILLER || role == ATSPI_ROLE_PANEL) && !parent))
            faults.push_back(here + " \"" + name + "\": unfitting role");
        else if (name.empty() && role != ATSPI_ROLE_SEPARATOR && !(layout && parent))
            faults.push_back(here + ": no name");
        if (role == ATSPI_ROLE_LIST_ITEM && ScreenReader::Has(object, ATSPI_STATE_CHECKED))
            faults.push_back(here + " \"" + name + "\": a ticked row that is no check box");
        const auto below = Unannounced(object, here + (name.empty() ? "" : "[" + name + "]"));
        faults.insert(faults.end(), below.begin(), below.end());
    }
    return faults;
}

std::string Lines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += "\n  " + line;
    return text;
}

// A row is focused only while its list has the focus: a click on a row of each list and then Tab
// leaves no row that a screen reader would still announce as focused.
TEST_F(AccessibilityE2e, ARowLosesItsFocusWhenTheFocusLeavesItsList)
{
    if (!testsupport::FindProgram("xdotool"))
        GTEST_SKIP() << "xdotool is not installed";
    m_prefix.Write("drive_c/WINDOWS/MORVANE.INI",
                   "[LaunchBtns]\r\nLaunch(0)=\"Notepad\",\"C:\\WINDOWS\\NOTEPAD.EXE\",C:\\WINDOWS,"
                   "C:\\WINDOWS\\NOTEPAD.EXE,0,0,0,0,0\r\n"
                   "[Desktop]\r\n0=C:\\WINDOWS\\ARCADE.BMP^1\r\n"
                   "[sounds.SystemStart]\r\n0=C:\\WINDOWS\\SHORT.WAV\r\n");
    // With a sound server the sounds page and its outline are there to be read too.
    std::vector<const char*> pages{"Launcher", "Wallpaper", "Screen Savers"};
    hosttest::PulseServer server;
    std::vector<std::string> env;
    if (hosttest::PulseServer::Installed() && server.Start(1).empty()) {
        m_prefix.Write("drive_c/WINDOWS/SHORT.WAV", hosttest::PcmWave(16, 1, 11025, 1102));
        m_prefix.Write("drive_c/WINDOWS/WIN.INI", "[sounds]\r\nSystemStart=tada.wav,Windows Start\r\n");
        env.push_back("PULSE_SERVER=" + server.Address());
        pages.push_back("System Sounds");
    }
    ASSERT_TRUE(StartBar(env)) << "no window named Tessaly on the bus";
    std::vector<std::string> faults;
    for (const char* page : pages) {
        const Accessible dialog = DialogOnPage(page);
        ASSERT_TRUE(dialog) << page;
        std::this_thread::sleep_for(300ms);
        const auto lists = ScreenReader::FindAll(dialog.get(), [](AtspiAccessible* object) {
            const AtspiRole role = ScreenReader::Role(object);
            return (role == ATSPI_ROLE_LIST || role == ATSPI_ROLE_TREE || role == ATSPI_ROLE_TREE_TABLE) &&
                   ScreenReader::Has(object, ATSPI_STATE_SHOWING);
        });
        for (const Accessible& list : lists) {
            const std::string name = std::string(page) + " \"" + ScreenReader::Name(list.get()) + "\"";
            const auto rows = ScreenReader::FindAll(list.get(), [](AtspiAccessible* object) {
                const AtspiRole role = ScreenReader::Role(object);
                return (role == ATSPI_ROLE_LIST_ITEM || role == ATSPI_ROLE_CHECK_BOX || role == ATSPI_ROLE_TREE_ITEM ||
                        role == ATSPI_ROLE_TABLE_CELL) &&
                       ScreenReader::Has(object, ATSPI_STATE_SHOWING);
            });
            if (rows.empty())
                continue;
            Click(rows.front().get());
            if (!Eventually([&] { return ScreenReader::Has(list.get(), ATSPI_STATE_FOCUSED); }, 5s)) {
                faults.push_back(name + ": the click did not focus the list");
                continue;
            }
            Keys({"Tab"});
            Eventually([&] { return !ScreenReader::Has(list.get(), ATSPI_STATE_FOCUSED); }, 5s);
            for (const Accessible& row : ScreenReader::FindAll(list.get(), [](AtspiAccessible* object) {
                     return ScreenReader::Has(object, ATSPI_STATE_FOCUSED);
                 }))
                faults.push_back(name + ": row \"" + ScreenReader::Name(row.get()) + "\" keeps the focus");
        }
        ASSERT_TRUE(CloseWith("Escape")) << page;
    }
    EXPECT_EQ(faults, std::vector<std::string>{}) << Lines(faults);
}

// The bar and every page of the dialog, walked as a screen reader walks them: nothing that shows
// is announced as nothing or as the wrong kind of object.
TEST_F(AccessibilityE2e, EveryShowingObjectOfTheBarAndTheDialogPagesHasANameAndAFittingRole)
{
    // One tiled and one untiled wallpaper row.
    m_prefix.Write("drive_c/WINDOWS/MORVANE.INI",
                   "[LaunchBtns]\r\nLaunch(0)=\"Notepad\",\"C:\\WINDOWS\\NOTEPAD.EXE\",C:\\WINDOWS,"
                   "C:\\WINDOWS\\NOTEPAD.EXE,0,0,0,0,0\r\n"
                   "[Desktop]\r\n0=C:\\WINDOWS\\ARCADE.BMP^1\r\n1=C:\\WINDOWS\\CARS.BMP^0\r\n");
    // The pictures, and one that is in no row, so the picture list shows ticked and unticked rows.
    const testsupport::IndexedPicture picture{2, 2, {0x000000, 0xFFFFFF}, {0, 1, 1, 0}};
    for (const char* file : {"ARCADE.BMP", "CARS.BMP", "LEAVES.BMP"})
        m_prefix.Write(std::string("drive_c/WINDOWS/") + file, testsupport::BmpBytes(picture, 4));
    ASSERT_TRUE(StartBar()) << "no window named Tessaly on the bus";
    Accessible bar;
    ASSERT_TRUE(Eventually([&] {
        bar = Bar();
        return bar && ScreenReader::Find(bar.get(), ATSPI_ROLE_PUSH_BUTTON, "Notepad");
    }));
    std::vector<std::string> faults;
    for (const std::string& line : Unannounced(bar.get(), "bar"))
        faults.push_back(line);
    const Accessible menu = ShowSystemMenu();
    ASSERT_TRUE(menu) << "the system menu did not open";
    for (const std::string& line : Unannounced(menu.get(), "system menu"))
        faults.push_back(line);
    const Accessible dialog = ChooseConfiguration(menu.get());
    ASSERT_TRUE(dialog) << "the dialog did not open";
    for (const char* page : {"Launcher", "System Sounds", "Wallpaper", "Screen Savers", "General Setup"}) {
        const Accessible tab = ScreenReader::Find(dialog.get(), ATSPI_ROLE_PAGE_TAB, page);
        ASSERT_TRUE(tab && ScreenReader::Do(tab.get(), "Press")) << page;
        ASSERT_TRUE(Eventually([&] { return ScreenReader::Has(tab.get(), ATSPI_STATE_SELECTED); })) << page;
        std::this_thread::sleep_for(500ms);
        for (const std::string& line : Unannounced(dialog.get(), page))
            faults.push_back(line);
        if (std::string(page) == "Wallpaper") {
            // Every row of the picture list reads as a check box, ticked or not.
            std::set<bool> ticks;
            for (const Accessible& row : ScreenReader::FindAll(dialog.get(), [](AtspiAccessible* object) {
                     return ScreenReader::Role(object) == ATSPI_ROLE_CHECK_BOX && ScreenReader::Name(object).ends_with(".BMP");
                 }))
                ticks.insert(ScreenReader::Has(row.get(), ATSPI_STATE_CHECKED));
            EXPECT_EQ(ticks, (std::set<bool>{false, true})) << "the picture list's rows are not ticked and unticked check boxes";
        }
        // Two lists of one page by one name cannot be told apart.
        std::vector<std::string> lists = Names(ScreenReader::FindAll(dialog.get(), [](AtspiAccessible* object) {
            return ScreenReader::Role(object) == ATSPI_ROLE_LIST && ScreenReader::Has(object, ATSPI_STATE_SHOWING);
        }));
        std::sort(lists.begin(), lists.end());
        for (auto same = std::adjacent_find(lists.begin(), lists.end()); same != lists.end();
             same = std::adjacent_find(same + 2, lists.end()))
            faults.push_back(std::string(page) + ": two lists named \"" + *same + "\"");
    }
    EXPECT_EQ(faults, std::vector<std::string>{}) << Lines(faults);
    // The clock's colour buttons are a group of which at most one is down: radio buttons, not the
    // independent check boxes of a checkable push button.
    const auto colours = ScreenReader::FindAll(dialog.get(), [](AtspiAccessible* object) {
        const std::string name = ScreenReader::Name(object);
        return ScreenReader::Has(object, ATSPI_STATE_SHOWING) && ScreenReader::Role(object) != ATSPI_ROLE_LABEL &&
               (name == "Lime" || name == "Red" || name == "Aqua" || name == "Yellow");
    });
    ASSERT_EQ(colours.size(), 4u);
    for (const Accessible& colour : colours)
        EXPECT_EQ(ScreenReader::Role(colour.get()), ATSPI_ROLE_RADIO_BUTTON) << ScreenReader::Name(colour.get());
}


// The built-in programs the bar starts, each walked by the same rule once its window shows: the
// notepad with a file, and the help viewer on a topic of the bar's help file.
TEST_F(AccessibilityE2e, EveryShowingObjectOfTheNotepadAndTheHelpViewerHasANameAndAFittingRole)
{
    m_prefix.Write("NOTE.TXT", "Some text\r\n");
    const std::vector<std::pair<std::string, std::vector<std::string>>> programs{
        {"notepad", {(m_prefix.Path() / "NOTE.TXT").string()}},
        {"winhelp", {"-n", "1004", (Bin() / "MORVANE.HLP").string()}}};
    std::vector<std::string> env = *s_env;
    env.push_back("QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1");
    for (const auto& [program, args] : programs) {
        SCOPED_TRACE(program);
        const pid_t pid = s_bus->Start(Bin() / program, args, env, s_dir->Path() / "programs.log");
        std::vector<std::string> faults;
        const bool shown = Eventually([&] {
            const Accessible application = ScreenReader::Application(pid);
            const auto windows = application ? ScreenReader::FindAll(application.get(), [](AtspiAccessible* object) {
                return ScreenReader::Role(object) == ATSPI_ROLE_FRAME && ScreenReader::Has(object, ATSPI_STATE_SHOWING);
            }) : std::vector<Accessible>{};
            if (windows.empty() || ScreenReader::Children(windows.front().get()).empty())
                return false;
            faults = Unannounced(windows.front().get(), program);
            return true;
        });
        // The walk waits a moment for the window to fill, then reads it once more.
        std::this_thread::sleep_for(500ms);
        if (const Accessible application = ScreenReader::Application(pid))
            for (const Accessible& window : ScreenReader::Children(application.get()))
                if (ScreenReader::Has(window.get(), ATSPI_STATE_SHOWING))
                    faults = Unannounced(window.get(), program);
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        ASSERT_TRUE(shown) << "no window on the bus";
        EXPECT_EQ(faults, std::vector<std::string>{}) << Lines(faults);
    }
}

// The help viewer, started on the bar's topic with the bridge always on, for a screen reader's
// look; ended with the test.
class HelpViewerReader {
public:
    HelpViewerReader(apptest::SessionBus& bus, std::vector<std::string> env, const std::filesystem::path& log)
    {
        env.push_back("QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1");
        m_pid = bus.Start(Bin() / "winhelp", {"-n", "1004", (Bin() / "MORVANE.HLP").string()}, env, log);
    }
    ~HelpViewerReader()
    {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }

    // The showing window of the viewer by that name, once it shows; null when it does not.
    Accessible Window(const std::string& name) const
    {
        Accessible found;
        Eventually([&] {
            const Accessible application = ScreenReader::Application(m_pid);
            for (Accessible& window : application ? ScreenReader::Children(application.get()) : std::vector<Accessible>{})
                if (ScreenReader::Name(window.get()) == name && ScreenReader::Has(window.get(), ATSPI_STATE_SHOWING) &&
                    !ScreenReader::Children(window.get()).empty()) {
                    found = std::move(window);
                    return true;
                }
            return false;
        });
        return found;
    }

    // The topic's text as it shows, once a document by that name is on the bus.
    Accessible Topic(const std::string& title) const
    {
        Accessible topic;
        Eventually([&] {
            const Accessible window = Window(title + " - Tessaly Help");
            topic = window ? ScreenReader::Find(window.get(), ATSPI_ROLE_DOCUMENT_FRAME, title) : nullptr;
            return topic != nullptr;
        });
        return topic;
    }

private:
    pid_t m_pid = -1;
};

// A screen reader reads the topic as a document named by its title, through its text, and each
// jump as a link named by its words; the link's action takes the jump.
TEST_F(AccessibilityE2e, TheHelpTopicReadsAsADocumentWhoseJumpsAreLinksThatJump)
{
    const HelpViewerReader viewer(*s_bus, *s_env, s_dir->Path() / "programs.log");
    const Accessible topic = viewer.Topic("The launcher bar");
    ASSERT_TRUE(topic) << "no document named after the topic";
    const auto text = ScreenReader::Text(topic.get());
    ASSERT_TRUE(text) << "the topic has no text interface";
    EXPECT_NE(text->find("The launcher bar is the small window titled Tessaly."), std::string::npos) << *text;
    EXPECT_TRUE(ScreenReader::Has(topic.get(), ATSPI_STATE_READ_ONLY));

    const auto links = ScreenReader::FindAll(topic.get(), WithRole(ATSPI_ROLE_LINK));
    const std::vector<std::string> expected{"Launcher page", "Clock Control", "Bring Form to Top when",
                                            "Configuration dialog"};
    EXPECT_EQ(Names(links), expected);
    for (const Accessible& link : links) {
        EXPECT_NE(text->find(ScreenReader::Name(link.get())), std::string::npos) << "a link reads words of the text";
        EXPECT_TRUE(ScreenReader::Centre(link.get())) << ScreenReader::Name(link.get()) << " has no place";
    }
    ASSERT_EQ(links.size(), expected.size());
    EXPECT_TRUE(ScreenReader::Do(links[1].get(), "Press")) << "the link has no press action";
    EXPECT_TRUE(viewer.Topic("Clock Control")) << "pressing the link took no jump";
}

// The help viewer's own windows, each opened by its keys and walked by the rule of the walk above.
TEST_F(AccessibilityE2e, EveryShowingObjectOfTheHelpViewersSearchBookmarkAndHistoryWindowsHasANameAndAFittingRole)
{
    if (!testsupport::FindProgram("xdotool"))
        GTEST_SKIP() << "xdotool is not installed";
    const HelpViewerReader viewer(*s_bus, *s_env, s_dir->Path() / "programs.log");
    const char* const kTitle = "The launcher bar - Tessaly Help";
    ASSERT_TRUE(viewer.Window(kTitle)) << "the help window did not show";
    struct Row {
        std::vector<std::string> keys;
        const char* window;
        // Closes it again, or nothing for a window that stays beside the help window.
        std::vector<std::string> close;
    };
    const Row rows[] = {
        {{"alt+s"}, "Search", {"Escape"}},
        {{"alt+m", "d"}, "Bookmark Define", {"Escape"}},
        {{"alt+t"}, "Tessaly Help History", {}},
    };
    std::vector<std::string> faults;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.window);
        std::vector<std::string> keys{"search", "--onlyvisible", "--name", std::string("^") + kTitle + "$",
                                      "windowfocus", "--sync", "key", "--delay", "100"};
        keys.insert(keys.end(), row.keys.begin(), row.keys.end());
        Xdotool(keys);
        const Accessible window = viewer.Window(row.window);
        ASSERT_TRUE(window) << "the keys did not open it";
        std::this_thread::sleep_for(500ms);
        for (const std::string& line : Unannounced(window.get(), row.window))
            faults.push_back(line);
        if (!row.close.empty())
            Keys(row.close);
    }
    EXPECT_EQ(faults, std::vector<std::string>{}) << Lines(faults);
}

// The About box, opened from the bar's system menu, and a message box (the help viewer's for a
// file it cannot open), walked by the same rule: their icons are read by what they show.
TEST_F(AccessibilityE2e, EveryShowingObjectOfTheAboutBoxAndAMessageBoxHasANameAndAFittingRole)
{
    ASSERT_TRUE(StartBar()) << "no window named Tessaly on the bus";
    const Accessible menu = ShowSystemMenu();
    ASSERT_TRUE(menu) << "the system menu did not open";
    const Accessible about = ScreenReader::Find(menu.get(), ATSPI_ROLE_MENU_ITEM, "About...");
    ASSERT_TRUE(about && ScreenReader::Do(about.get(), "Press"));
    Accessible box;
    ASSERT_TRUE(Eventually([&] {
        const Accessible application = Application();
        box = application ? ScreenReader::Find(application.get(), ATSPI_ROLE_DIALOG, "About Tessaly") : nullptr;
        return box && ScreenReader::Has(box.get(), ATSPI_STATE_SHOWING);
    })) << "the About box did not show";
    std::this_thread::sleep_for(500ms);
    std::vector<std::string> faults = Unannounced(box.get(), "about");

    std::vector<std::string> env = *s_env;
    env.push_back("QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1");
    const pid_t viewer = s_bus->Start(Bin() / "winhelp", {(s_dir->Path() / "MISSING.HLP").string()}, env,
                                      s_dir->Path() / "programs.log");
    Accessible message;
    const bool shown = Eventually([&] {
        const Accessible application = ScreenReader::Application(viewer);
        message = application ? ScreenReader::Find(application.get(), ATSPI_ROLE_DIALOG, "Tessaly Help") : nullptr;
        return message && ScreenReader::Has(message.get(), ATSPI_STATE_SHOWING);
    });
    if (shown) {
        std::this_thread::sleep_for(500ms);
        for (const std::string& line : Unannounced(message.get(), "message box"))
            faults.push_back(line);
        EXPECT_TRUE(ScreenReader::Find(message.get(), ATSPI_ROLE_IMAGE, "Stop")) << "the error box's icon";
    }
    kill(viewer, SIGTERM);
    waitpid(viewer, nullptr, 0);
    ASSERT_TRUE(shown) << "the message box did not show";
    EXPECT_EQ(faults, std::vector<std::string>{}) << Lines(faults);
}

} // namespace
