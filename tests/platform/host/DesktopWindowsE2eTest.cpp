// The desktop host's window side on a real X server: an Xvfb started for this program, openbox
// where a window manager is needed, and helper processes as the other programs and copies.
#include "platform/context/PlatformContext.h"
#include "platform/dos/DosNamespace.h"
#include "platform/host/desktop/ActiveWindowWatch.h"
#include "platform/host/desktop/DesktopHost.h"
#include "platform/host/desktop/PointerWatch.h"
#include "platform/host/desktop/StayOnTop.h"
#include "platform/host/desktop/WindowPlaces.h"
#include "platform/host/desktop/X11Connection.h"
#include "platform/host/desktop/X11EventFilter.h"
#include "platform/host/sim/SimHost.h"
#include "platform/win/Hooks.h"
#include "platform/win/LayerEvents.h"
#include "platform/win/Profile.h"
#include "platform/win/System.h"
#include "platform/win/Window.h"
#include "tests/platform/host/XProbe.h"
#include "tests/platform/host/XvfbApplication.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include <optional>
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <sstream>

namespace {

using testsupport::ChildProcess;
using testsupport::CurrentEnvironment;
using testsupport::FindProgram;
using testsupport::ReadLine;
using testsupport::ScopedEnv;
using hosttest::XProbe;

// Upper limit for one wait on a helper, a tool or a condition. Waits end as soon as their answer
// is there, so a passing test does not spend this time.
constexpr std::chrono::seconds kWait{20};
// The values a window manager writes into the first field of WM_STATE, as ICCCM defines them: 1
// for a normal window, 3 for an iconified one. WmState() is compared with them.
constexpr std::uint32_t kNormalState = 1;
constexpr std::uint32_t kIconicState = 3;

// Points at a local of main, which outlives RUN_ALL_TESTS. It stays null when tests are merely
// listed, and no SetUp runs then.
hosttest::XvfbApplication* g_machine = nullptr;

// Looks beside the running test binary, found through /proc/self/exe, so neither the working
// directory nor argv[0] matters. The helper must be built into the same directory.
std::filesystem::path HelperProgram()
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "x11_host_helper";
}

// One helper process; "OUT" among its arguments becomes the descriptor it answers on.
class Helper {
public:
    // If the pipe cannot be made, m_process stays null and m_answers stays -1, so the failure
    // shows up later as a nullopt from Answer().
    Helper(const std::filesystem::path& log, std::vector<std::string> args,
           std::vector<std::string> environment = CurrentEnvironment())
    {
        int fds[2];
        // Both ends are close-on-exec so that programs started later do not inherit them. A stray
        // copy of the write end would keep the pipe open after this helper has died.
        if (pipe2(fds, O_CLOEXEC) != 0)
            return;
        // Replaces arguments that equal "OUT" as a whole. With a write end of 7, {"window",
        // "XLower", "OUT"} becomes {"window", "XLower", "7"}.
        std::replace(args.begin(), args.end(), std::string("OUT"), std::to_string(fds[1]));
        m_process = std::make_unique<ChildProcess>(HelperProgram(), args, environment, log, fds[1]);
        // The parent must drop its own write end. While it is open the read end reports no end of
        // file, and a dead helper would look like a slow one until kWait is over.
        close(fds[1]);
        m_answers = fds[0];
    }
    ~Helper()
    {
        // The process object goes first, so the answer pipe still has its reader while the helper
        // is being taken down.
        m_process.reset();
        if (m_answers >= 0)
            close(m_answers);
    }
    // A copy would close the same descriptor twice. ForeignWindow therefore holds a Helper by
    // pointer, which lets it be returned and assigned.
    Helper(const Helper&) = delete;
    Helper& operator=(const Helper&) = delete;

    // The next answer; nullopt when none came (the helper ended or took too long).
    std::optional<std::string> Answer() const { return m_answers >= 0 ? ReadLine(m_answers, kWait) : std::nullopt; }

private:
    std::unique_ptr<ChildProcess> m_process;
    int m_answers = -1;
};

// Reads whitespace-separated values from left to right: "4194305 812" gives a window of 4194305
// and a pid of 812. No line, too few fields or a field of the wrong kind gives false, while text
// after the last value is ignored. On false some values may already have been changed.
template <typename... Values>
bool Parse(const std::optional<std::string>& line, Values&... values)
{
    if (!line)
        return false;
    std::istringstream in(*line);
    (in >> ... >> values);
    return !in.fail();
}

// Carries no process, unlike ForeignWindow: the fixture ends it by its pid in m_started. XCB_NONE
// means the start failed or no matching answer came.
struct StartedWindow {
    xcb_window_t window = XCB_NONE;
};

// A plain window of another program, mapped by a helper.
struct ForeignWindow {
    // Must be kept as long as the window is used, because the X server destroys a client's windows
    // when its connection closes.
    std::unique_ptr<Helper> helper;
    xcb_window_t window = XCB_NONE;
    pid_t pid = 0;
};

// The host's event side on Qt's connection, made piece by piece as the host makes it.
struct X11EventSide {
    X11EventSide(host::X11Connection& x, host::HostEvents& events)
        : active(x, started), stayOnTop(x), places(x), filter(x, active, stayOnTop, places, events)
    {
    }
    const host::StartedPrograms started;
    host::ActiveWindowWatch active;
    host::StayOnTop stayOnTop;
    host::WindowPlaces places;
    host::X11EventFilter filter;
};

// Global because a hook procedure is a plain function without a context argument. SetUp empties
// it, so that a test does not find the events of the one before.
std::vector<win::EVENTMSG> g_journal;
win::HHOOK g_journalHook = 0;

// Copies each record, as the pointer in lParam is the caller's, and then passes the call on so
// that other hooks in the chain still get it.
win::LRESULT RecordJournal(std::int16_t code, win::WPARAM wParam, win::LPARAM lParam)
{
    // Only with HC_ACTION is lParam read as a pointer to an EVENTMSG; other codes are just passed
    // on.
    if (code == win::HC_ACTION)
        g_journal.push_back(*reinterpret_cast<const win::EVENTMSG*>(lParam));
    return win::CallNextHookEx(g_journalHook, code, wParam, lParam);
}

// Looks through the whole record and not just its end, so further motion before or after the
// expected event does no harm.
bool Journaled(win::UINT message, int x, int y)
{
    return std::any_of(g_journal.begin(), g_journal.end(), [&](const win::EVENTMSG& e) {
        return e.message == message && e.paramL == x && e.paramH == y;
    });
}

bool Contains(const std::vector<std::uint32_t>& values, std::uint32_t value)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

// Gives -1 for a missing value, which is less than any real position. A comparison of two
// positions can thus pass by mistake, so callers first make sure that the windows are in the list.
std::ptrdiff_t IndexOf(const std::vector<std::uint32_t>& values, std::uint32_t value)
{
    const auto found = std::find(values.begin(), values.end(), value);
    return found == values.end() ? -1 : found - values.begin();
}

class DesktopWindowsE2e : public ::testing::Test {
protected:
    // Made before SetUp points XDG_RUNTIME_DIR at the test's own folder, as before: the desktop
    // host's session-bus warm-up connects to the bus of the environment the test started in.
    DesktopWindowsE2e()
    {
        m_context.emplace(m_dir.Path() / "prefix", [] { return std::make_unique<host::DesktopHost>(); });
        m_host = &static_cast<host::DesktopHost&>(m_context->Host());
    }

    void SetUp() override
    {
        if (!g_machine->application)
            GTEST_SKIP() << g_machine->missing;
        const auto runtime = m_dir.Path() / "run";
        std::filesystem::create_directory(runtime);
        std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
        m_runtime.emplace("XDG_RUNTIME_DIR", runtime.string());
        m_probe = std::make_unique<XProbe>(g_machine->xvfb->Name());
        ASSERT_TRUE(m_probe->Connected());
        m_probe->Watch(m_probe->Root());
        g_journal.clear();
    }

    void TearDown() override
    {
        for (const pid_t pid : m_started) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        if (g_journalHook)
            win::UnhookWindowsHookEx(g_journalHook);
        g_journalHook = 0;
        m_context.reset();
    }

    // Runs Qt's event loop until the condition holds, waking for this process's events and for
    // the X events the probe watches; false after kWait.
    bool WaitUntil(const std::function<bool()>& condition)
    {
        const auto deadline = std::chrono::steady_clock::now() + kWait;
        // The probe's connection is unknown to Qt. Without this notifier its events would not end
        // the blocking processEvents call below.
        QSocketNotifier probeEvents(m_probe->Fd(), QSocketNotifier::Read);
        // Repeating and precise: a timer may fire a little early, and must wake the loop again.
        QTimer timeout;
        timeout.setTimerType(Qt::PreciseTimer);
        timeout.start(kWait);
        for (;;) {
            // Drained before each look at the condition: events left on the socket would keep the
            // notifier firing, and the loop would spin instead of sleeping.
            m_probe->Drain();
            if (condition())
                return true;
            // Checked after the condition, so something that came true during the last sleep still
            // counts as a success.
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            // Events read while the condition asked its questions wake nothing: look again at once.
            if (xcb_generic_event_t* queued = xcb_poll_for_queued_event(m_probe->Connection())) {
                // Only its arrival matters here. XCB hands events over as malloc'ed memory, and
                // the next round's Drain takes whatever else is queued.
                std::free(queued);
                continue;
            }
            // Sleeps until something arrives. The repeating timer guarantees a wake-up around the
            // deadline even when nothing else happens.
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
    }

    // Returns only once the manager has shown itself to the probe. Windows mapped earlier could
    // otherwise appear unframed and be taken over later.
    bool StartWindowManager()
    {
        const auto openbox = FindProgram("openbox");
        if (!openbox)
            return false;
        std::vector<std::string> environment;
        // Both variables are left out so that openbox does not pick up the user's own
        // configuration. HOME is added again below, pointing into the test's directory, and so
        // appears once.
        for (auto& variable : CurrentEnvironment())
            if (!variable.starts_with("HOME=") && !variable.starts_with("XDG_CONFIG_HOME="))
                environment.push_back(variable);
        environment.push_back("HOME=" + (m_dir.Path() / "home").string());
        m_windowManager =
            std::make_unique<ChildProcess>(*openbox, std::vector<std::string>{"--sm-disable"}, environment,
                                           m_dir.Path() / "openbox.log");
        return m_probe->AwaitWindowManager(kWait);
    }

    // The helper answers with its window and its pid. A missing answer is recorded with
    // ADD_FAILURE, since the ASSERT macros need a function returning void; the caller then gets a
    // window of XCB_NONE.
    ForeignWindow MapForeignWindow(const std::string& className)
    {
        ForeignWindow foreign;
        const auto log = Log("window");
        foreign.helper = std::make_unique<Helper>(log, std::vector<std::string>{"window", className, "OUT"});
        if (!Parse(foreign.helper->Answer(), foreign.window, foreign.pid))
            ADD_FAILURE() << "the window helper did not answer; its log:\n" << testsupport::ReadFile(log);
        // Changes on the window itself, such as its properties, must also wake WaitUntil; watching
        // the root does not report those.
        m_probe->Watch(foreign.window);
        return foreign;
    }

    // A window helper started through the host, as the program starts programs.
    StartedWindow StartWindow(std::vector<std::string> argv, const std::filesystem::path& module)
    {
        StartedWindow started;
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0)
            return started;
        // Only the answer end goes to the child, which inherits every descriptor left open.
        fcntl(fds[1], F_SETFD, 0);
        argv.insert(argv.end(), {"window", "Started", std::to_string(fds[1])});
        const int pid = m_host->Programs().StartProcess(argv, {}, module);
        close(fds[1]);
        pid_t reported = 0;
        if (pid > 0) {
            m_started.push_back(pid);
            if (Parse(ReadLine(fds[0], kWait), started.window, reported) && reported == pid)
                m_probe->Watch(started.window);
            else
                started.window = XCB_NONE;
        }
        close(fds[0]);
        return started;
    }

    // Does not wait for the tool: it is kept in m_tools and the test waits for its effect instead.
    // A failed ASSERT leaves only this function, so the test goes on and fails again at its next
    // wait.
    void RunTool(const std::string& name, const std::vector<std::string>& args)
    {
        const auto program = FindProgram(name);
        ASSERT_TRUE(program) << name << " is not installed";
        m_tools.push_back(std::make_unique<ChildProcess>(*program, args, CurrentEnvironment(), Log(name)));
    }

    // Runs the tool to its end: what it asked of the server is done once it has gone.
    bool RunToolToEnd(const std::string& name, const std::vector<std::string>& args)
    {
        const auto program = FindProgram(name);
        if (!program)
            return false;
        ChildProcess tool(*program, args, CurrentEnvironment(), Log(name));
        // A pipe that never becomes readable: the wait ends when the tool does.
        int never[2];
        if (pipe2(never, O_CLOEXEC) != 0)
            return false;
        // Any result other than Exited, such as running out of time, counts as a failure.
        const bool ended = tool.WaitReadable(never[0], kWait) == testsupport::WaitResult::Exited;
        close(never[0]);
        close(never[1]);
        return ended;
    }

    // One counter serves all names, giving for example window1.log, window2.log and xdotool3.log,
    // so a repeated tool does not overwrite its earlier log.
    std::filesystem::path Log(const std::string& what)
    {
        return m_dir.Path() / (what + std::to_string(++m_logs) + ".log");
    }

    // WM_STATE is both the property's name and its type, hence the name given twice. An empty
    // result equals no state, so a wait for kNormalState also covers a window the manager has not
    // handled yet.
    std::optional<std::uint32_t> WmState(xcb_window_t window)
    {
        return m_probe->Value(window, "WM_STATE", m_probe->Atom("WM_STATE"));
    }

    bool StaysAbove(xcb_window_t window)
    {
        return Contains(m_probe->AtomList(window, "_NET_WM_STATE"), m_probe->Atom("_NET_WM_STATE_ABOVE"));
    }

    // True while the window manager lists the window among its clients. A window withdrawn by
    // hiding leaves the list, which the stay-on-top test waits for.
    bool Managed(xcb_window_t window) { return Contains(m_probe->ClientStacking(), window); }

    // The place and size lie well inside the 800x600 screen. Calling winId() inside the condition
    // is fine, as it returns the native window that show() has already made.
    bool ShowAndWait(QWidget& widget)
    {
        widget.setGeometry(100, 100, 300, 200);
        widget.show();
        return WaitUntil([&] { return m_probe->Viewable(xcb_window_t(widget.winId())); });
    }

    testsupport::TempDir m_dir;
    std::optional<ScopedEnv> m_runtime;
    std::optional<platform::PlatformContext> m_context;
    host::DesktopHost* m_host = nullptr;
    std::unique_ptr<XProbe> m_probe;
    std::unique_ptr<ChildProcess> m_windowManager;
    std::vector<std::unique_ptr<ChildProcess>> m_tools;
    // Processes started through the host, which have no ChildProcess to end them; TearDown does it
    // by pid.
    std::vector<pid_t> m_started;
    int m_logs = 0;
};

TEST_F(DesktopWindowsE2e, SeesOtherProgramsWindowsThroughTheirFramesWithPidClassAndState)
{
    ASSERT_TRUE(StartWindowManager()) << "openbox did not start";
    QWidget applicationWindow;
    const win::HWND own = win::RegisterWindow(&applicationWindow, "TApplication");
    const ForeignWindow lower = MapForeignWindow("XLower");
    const ForeignWindow upper = MapForeignWindow("XUpper");
    ASSERT_TRUE(WaitUntil([&] {
        return WmState(lower.window) == kNormalState && WmState(upper.window) == kNormalState;
    }));
    ASSERT_NE(m_probe->TopLevelOf(upper.window), upper.window) << "openbox frames its clients";

    const auto windows = m_host->Windows().TopLevelWindows();
    EXPECT_TRUE(Contains(windows, own)) << "the never-mapped application window is listed";
    EXPECT_FALSE(Contains(windows, m_probe->TopLevelOf(upper.window))) << "a frame stands as its client";
    ASSERT_TRUE(Contains(windows, upper.window));
    ASSERT_TRUE(Contains(windows, lower.window));
    EXPECT_LT(IndexOf(windows, upper.window), IndexOf(windows, lower.window)) << "topmost first";

    EXPECT_EQ(m_host->Windows().WindowInstance(upper.window), win::HINSTANCE(upper.pid));
    EXPECT_EQ(m_host->Windows().WindowClassName(upper.window), "XUpper");
    EXPECT_EQ(m_host->Windows().WindowInstance(own), win::HINSTANCE(getpid()));
    EXPECT_EQ(m_host->Windows().WindowClassName(own), "TApplication");
    EXPECT_FALSE(m_host->Windows().WindowIconic(upper.window));

    const xcb_window_t gone = xcb_generate_id(m_probe->Connection());
    EXPECT_EQ(m_host->Windows().WindowInstance(gone), std::nullopt);
    EXPECT_EQ(m_host->Windows().WindowClassName(gone), std::nullopt);
    EXPECT_FALSE(m_host->Windows().RestoreWindow(gone));
    EXPECT_FALSE(m_host->Windows().RaiseWindow(gone));

    RunTool("xdotool", {"windowminimize", std::to_string(upper.window)});
    EXPECT_TRUE(WaitUntil([&] { return m_host->Windows().WindowIconic(upper.window); }));
    EXPECT_TRUE(m_host->Windows().RestoreWindow(upper.window));
    EXPECT_TRUE(WaitUntil(
        [&] { return WmState(upper.window) == kNormalState && !m_host->Windows().WindowIconic(upper.window); }));

    EXPECT_TRUE(m_host->Windows().RaiseWindow(lower.window));
    EXPECT_TRUE(WaitUntil([&] { return m_probe->IsAbove(lower.window, upper.window); }));
    win::UnregisterWindow(own);
}

// The first copy is this process; the second is a helper doing what the program's start does.
class FirstCopyE2e : public DesktopWindowsE2e, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        DesktopWindowsE2e::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        if (GetParam()) {
            ASSERT_TRUE(StartWindowManager()) << "openbox did not start";
        }
        ASSERT_EQ(m_host->Programs().PreviousInstance(), 0u);
        m_application = win::RegisterWindow(&m_applicationWindow, "TApplication", &m_bar);
        ASSERT_TRUE(ShowAndWait(m_bar));
        // Active, as after the user worked in it: Qt then sends no activation along with the raise.
        m_bar.activateWindow();
        ASSERT_TRUE(WaitUntil([this] { return m_bar.isActiveWindow(); }));
        // Another program's "TApplication" window, on top: its instance is not ours.
        m_decoy = MapForeignWindow("TApplication");
    }

    void TearDown() override
    {
        win::UnregisterWindow(m_application);
        DesktopWindowsE2e::TearDown();
    }

    // The fallback text cannot equal Expected(), so a helper that died or hung makes the
    // comparison fail with a readable message. Effects on the bar are awaited afterwards with
    // WaitUntil, which runs Qt's loop.
    std::string SecondCopy()
    {
        Helper second(Log("second"), {"activate", "OUT"});
        return second.Answer().value_or("no answer");
    }

    // The first copy's instance and its application window, not the other program's.
    std::string Expected() const { return std::to_string(getpid()) + " " + std::to_string(m_application); }

    QWidget m_bar;
    QWidget m_applicationWindow;
    win::HWND m_application = 0;
    ForeignWindow m_decoy;
};

TEST_P(FirstCopyE2e, ASecondCopyRestoresTheMinimisedFirstCopy)
{
    const bool windowManager = GetParam();
    const auto bar = xcb_window_t(m_bar.winId());
    win::ShowWindow(m_application, win::SW_MINIMIZE);
    // WM_STATE is written by a window manager, so it can only be awaited when one runs. Without
    // one, Qt's own minimised flag is the evidence.
    if (windowManager) {
        ASSERT_TRUE(WaitUntil([&] { return WmState(bar) == kIconicState; }));
    }
    ASSERT_TRUE(m_bar.isMinimized());

    EXPECT_EQ(SecondCopy(), Expected());
    EXPECT_TRUE(WaitUntil([&] {
        return !m_bar.isMinimized() && m_probe->Viewable(bar) && (!windowManager || WmState(bar) == kNormalState);
    }));
}

TEST_P(FirstCopyE2e, ASecondCopyRaisesTheVisibleFirstCopy)
{
    const auto bar = xcb_window_t(m_bar.winId());
    // The other window must really cover the bar first; otherwise the check after the second copy
    // could pass with nothing raised.
    ASSERT_TRUE(WaitUntil([&] { return m_probe->Viewable(m_decoy.window) && m_probe->IsAbove(m_decoy.window, bar); }));

    EXPECT_EQ(SecondCopy(), Expected());
    EXPECT_TRUE(WaitUntil([&] { return m_probe->IsAbove(bar, m_decoy.window); }));
    EXPECT_FALSE(m_bar.isMinimized());
}

// Runs each test twice: false, without a manager, gets the suffix Bare, and true gets Openbox.
INSTANTIATE_TEST_SUITE_P(WindowManager, FirstCopyE2e, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Openbox" : "Bare"; });

TEST_F(DesktopWindowsE2e, KeepsAStayOnTopBarAboveNewWindowsUnderAWindowManager)
{
    ASSERT_TRUE(StartWindowManager()) << "openbox did not start";
    QWidget bar;
    // Made stay-on-top before it is first shown, as the bar does when it is created.
    m_host->Windows().SetStayOnTop(&bar, true);
    bar.setGeometry(100, 100, 300, 200);
    bar.show();
    const auto id = xcb_window_t(bar.winId());
    m_probe->Watch(id);
    ASSERT_TRUE(WaitUntil([&] { return Managed(id) && StaysAbove(id); }));

    const ForeignWindow other = MapForeignWindow("XOther");
    ASSERT_TRUE(WaitUntil([&] { return Managed(other.window) && m_probe->Viewable(other.window); }));
    const auto stacking = m_probe->ClientStacking();
    EXPECT_GT(IndexOf(stacking, id), IndexOf(stacking, other.window));
    EXPECT_TRUE(m_probe->IsAbove(id, other.window));

    // A manager drops the state of a window withdrawn by hiding; it is back when shown again.
    bar.hide();
    ASSERT_TRUE(WaitUntil([&] { return !Managed(id); }));
    bar.show();
    EXPECT_TRUE(WaitUntil([&] { return Managed(id) && StaysAbove(id); }));

    m_host->Windows().SetStayOnTop(&bar, false);
    EXPECT_TRUE(WaitUntil([&] { return !StaysAbove(id); }));
    m_host->Windows().SetStayOnTop(&bar, true);
    EXPECT_TRUE(WaitUntil([&] { return StaysAbove(id); }));
}

TEST_F(DesktopWindowsE2e, KeepsAStayOnTopBarAboveNewWindowsWithoutAWindowManager)
{
    QWidget bar;
    ASSERT_TRUE(ShowAndWait(bar));
    const auto id = xcb_window_t(bar.winId());
    m_host->Windows().SetStayOnTop(&bar, true);
    EXPECT_TRUE(StaysAbove(id)) << "a manager started later finds the state";

    const ForeignWindow other = MapForeignWindow("XOther");
    EXPECT_TRUE(WaitUntil([&] { return m_probe->IsAbove(id, other.window); })) << "after the other was mapped";
    m_probe->RaiseAndSync(other.window);
    EXPECT_TRUE(WaitUntil([&] { return m_probe->IsAbove(id, other.window); })) << "after the other was raised";
}

TEST_F(DesktopWindowsE2e, ActiveWindowAndItsModuleFollowActivation)
{
    ASSERT_TRUE(StartWindowManager()) << "openbox did not start";
    const dos::DosNamespace& dosNames = platform::PlatformContext::Current().Dos();

    // Started by the host under a link named like a screen saver: its module is the name it was
    // started as, not the file the link leads to.
    const auto saverLink = m_dir.Path() / "SAVER.SCR";
    std::filesystem::create_symlink(HelperProgram(), saverLink);
    const StartedWindow saver = StartWindow({saverLink.string()}, {});
    ASSERT_NE(saver.window, XCB_NONE);
    // A built-in program standing for the module it was started for.
    const auto notepad = dosNames.ToHost("C:\\WINDOWS\\NOTEPAD.EXE");
    ASSERT_TRUE(notepad);
    const StartedWindow builtin = StartWindow({HelperProgram().string()}, *notepad);
    ASSERT_NE(builtin.window, XCB_NONE);

    const ForeignWindow plain = MapForeignWindow("Plain");
    QWidget bar;
    ASSERT_TRUE(ShowAndWait(bar));

    struct Row {
        const char* what;
        xcb_window_t window;
        std::string module;
    };
    const Row rows[] = {
        {"started by the host", saver.window, dosNames.ToDos(saverLink)},
        {"started for a module", builtin.window, "C:\\WINDOWS\\NOTEPAD.EXE"},
        {"started elsewhere", plain.window, dosNames.ToDos(std::filesystem::canonical(HelperProgram()))},
        {"this program's own", xcb_window_t(bar.winId()),
         dosNames.ToDos(std::filesystem::read_symlink("/proc/self/exe"))},
    };
    ASSERT_TRUE(rows[0].module.ends_with("\\SAVER.SCR")) << rows[0].module;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_TRUE(WaitUntil([&] { return m_probe->Viewable(row.window); }));
        RunTool("xdotool", {"windowactivate", std::to_string(row.window)});
        ASSERT_TRUE(WaitUntil([&] { return m_host->Windows().ActiveWindow() == row.window; }));
        char module[128] = {};
        EXPECT_EQ(m_host->Windows().WindowModule(row.window, module, sizeof module), int(row.module.size()));
        EXPECT_EQ(std::string(module), row.module);
    }

    char cut[8];
    EXPECT_EQ(m_host->Windows().WindowModule(saver.window, cut, sizeof cut), 7);
    EXPECT_EQ(std::string(cut), rows[0].module.substr(0, 7));
}

// With no window manager the active window is the top level that has the input focus, or the one
// under the pointer while the focus follows the pointer; a manager that was killed (the root still
// names its check window, which has gone) counts as none.
TEST_F(DesktopWindowsE2e, WithoutAWindowManagerTheActiveWindowIsTheTopLevelWithTheFocus)
{
    ForeignWindow left = MapForeignWindow("XLeft");
    ForeignWindow right = MapForeignWindow("XRight");
    xcb_connection_t* c = m_probe->Connection();
    // Set and handled by the server before the host is asked: no event tells the test of it.
    const auto focus = [c](xcb_window_t window) {
        xcb_set_input_focus(c, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    };
    // The host hears the focus and the pointer's crossings on the event loop that this runs.
    const auto active = [this](xcb_window_t window) {
        return WaitUntil([&] { return m_host->Windows().ActiveWindow() == window; });
    };
    for (const bool killedManager : {false, true}) {
        SCOPED_TRACE(killedManager ? "a manager killed" : "no manager ever");
        if (killedManager) {
            ASSERT_TRUE(StartWindowManager()) << "openbox did not start";
            m_windowManager->Signal(SIGKILL);
            ASSERT_TRUE(m_windowManager->WaitExit(kWait).has_value());
            ASSERT_TRUE(m_probe->Value(m_probe->Root(), "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW).has_value())
                << "the root no longer names the manager's window";
        }
        // Side by side, so that the pointer can be over either.
        RunTool("xdotool", {"windowmove", std::to_string(left.window), "0", "0"});
        RunTool("xdotool", {"windowmove", std::to_string(right.window), "400", "0"});
        ASSERT_TRUE(WaitUntil([&] { return m_probe->Viewable(left.window) && m_probe->Viewable(right.window); }));
        for (const ForeignWindow* window : {&left, &right}) {
            focus(window->window);
            EXPECT_TRUE(active(window->window))
                << "focused " << window->window << ", active " << m_host->Windows().ActiveWindow();
        }
        focus(XCB_INPUT_FOCUS_POINTER_ROOT);
        for (const auto& [window, x] : {std::pair{&left, "150"}, std::pair{&right, "550"}}) {
            RunTool("xdotool", {"mousemove", x, "100"});
            EXPECT_TRUE(active(window->window))
                << "pointer over " << window->window << ", active " << m_host->Windows().ActiveWindow();
        }
        RunTool("xdotool", {"mousemove", "300", "500"});
        EXPECT_TRUE(active(XCB_NONE)) << "the pointer over the root";
    }
}

TEST_F(DesktopWindowsE2e, FeedsPointerMotionAndClicksOfTheWholeScreenToTheJournalChain)
{
    // Injected through XTEST as remote desktops do; no window of ours is under the pointer.
    g_journalHook = win::SetWindowsHookEx(win::WH_JOURNALRECORD, RecordJournal, 0, 0);
    ASSERT_NE(g_journalHook, 0u);
    const win::DWORD before = m_host->System().TickCount();
    RunTool("xdotool", {"mousemove", "799", "599"});
    ASSERT_TRUE(WaitUntil([] { return Journaled(win::WM_MOUSEMOVE, 799, 599); }));
    EXPECT_EQ(g_journal.back().message, win::WM_MOUSEMOVE);
    EXPECT_EQ(g_journal.back().paramL, 799);
    EXPECT_EQ(g_journal.back().paramH, 599);
    EXPECT_GE(g_journal.back().time, before);
    EXPECT_LE(g_journal.back().time, m_host->System().TickCount());

    RunTool("xdotool", {"click", "3"});
    EXPECT_TRUE(WaitUntil([] { return Journaled(win::WM_RBUTTONUP, 799, 599); }));
    EXPECT_TRUE(Journaled(win::WM_RBUTTONDOWN, 799, 599));
}

TEST_F(DesktopWindowsE2e, RawMotionFallbackFeedsRelativeMoves)
{
    // The watch alone, without the RECORD extension; the sim host accepts the hook without
    // starting a watch of its own.
    m_context.reset();
    m_host = nullptr;
    m_context.emplace(m_dir.Path() / "prefix", [] { return std::make_unique<host::SimHost>(); });
    const auto x = host::X11Connection::FromQt();
    ASSERT_TRUE(x);
    X11EventSide side(*x, m_context->Events());
    host::PointerWatch watch(*x, m_context->Events(), false);
    side.filter.SetPointerWatch(&watch);
    ASSERT_EQ(watch.ActiveSource(), host::PointerWatch::Source::RawMotion);
    g_journalHook = win::SetWindowsHookEx(win::WH_JOURNALRECORD, RecordJournal, 0, 0);

    ASSERT_TRUE(RunToolToEnd("xdotool", {"mousemove", "400", "300"}));
    ASSERT_EQ(m_probe->Pointer(), std::pair(400, 300));
    RunTool("xdotool", {"mousemove_relative", "7", "9"});
    EXPECT_TRUE(WaitUntil([] { return Journaled(win::WM_MOUSEMOVE, 407, 309); }));
}

// A tracked window is not asked about at once; the moves that reach it are, and the place of the
// last one stays known without the server.
TEST_F(DesktopWindowsE2e, ATrackedWindowsPlaceComesFromItsMovesAndStaysKnown)
{
    const auto x = host::X11Connection::FromQt();
    ASSERT_TRUE(x);
    X11EventSide side(*x, m_context->Events());
    host::WindowPlaces& places = side.places;
    QWidget window;
    window.setGeometry(30, 40, 60, 20);
    window.show();
    const auto id = xcb_window_t(window.winId());
    ASSERT_TRUE(WaitUntil([&] { return m_probe->Viewable(id); }));
    places.Track(id);
    EXPECT_EQ(places.Last(id), std::nullopt) << "a place without a move or a question";
    for (const QPoint to : {QPoint(120, 90), QPoint(200, 150)}) {
        RunTool("xdotool", {"windowmove", std::to_string(id), std::to_string(to.x()), std::to_string(to.y())});
        EXPECT_TRUE(WaitUntil([&] { return places.Last(id) == to; })) << to.x() << "," << to.y();
    }
    EXPECT_EQ(places.Last(XCB_NONE), std::nullopt);
}

TEST_F(DesktopWindowsE2e, PaintsTheWallpaperOnTheRootTiledOrCentredAndFreesTheOneBefore)
{
    // Two pixels, red then blue, on a green desktop.
    QImage picture(2, 1, QImage::Format_RGB32);
    picture.setPixel(0, 0, qRgb(255, 0, 0));
    picture.setPixel(1, 0, qRgb(0, 0, 255));
    const auto file = *platform::PlatformContext::Current().Dos().ToHost("C:\\WINDOWS\\TWO.BMP");
    ASSERT_TRUE(picture.save(QString::fromStdString(file.string()), "BMP"));
    win::WritePrivateProfileString("colors", "Background", "0 128 0", "win.ini");
    constexpr std::uint32_t red = 0xFF0000, blue = 0x0000FF, green = 0x008000;
    const int cx = (800 - 2) / 2, cy = (600 - 1) / 2;

    struct Pixel {
        int x, y;
        std::uint32_t value;
    };
    struct Case {
        const char* tile;
        std::vector<Pixel> pixels;
    };
    const Case cases[] = {
        {"1", {{0, 0, red}, {1, 0, blue}, {2, 0, red}, {799, 599, blue}}},
        {"0", {{cx, cy, red}, {cx + 1, cy, blue}, {0, 0, green}, {cx + 2, cy, green}, {cx, cy + 1, green}}},
    };
    std::optional<std::uint32_t> before;
    char path[] = "C:\\WINDOWS\\TWO.BMP";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("TileWallPaper=") + c.tile);
        win::WritePrivateProfileString("Desktop", "TileWallPaper", c.tile, "win.ini");
        ASSERT_EQ(win::SystemParametersInfo(win::SPI_SETDESKWALLPAPER, 0, path, win::SPIF_UPDATEINIFILE), win::TRUE);
        const auto shown = m_probe->Value(m_probe->Root(), "_XROOTPMAP_ID", XCB_ATOM_PIXMAP);
        ASSERT_TRUE(shown);
        EXPECT_EQ(m_probe->Value(m_probe->Root(), "ESETROOT_PMAP_ID", XCB_ATOM_PIXMAP), shown);
        for (const Pixel& p : c.pixels)
            EXPECT_EQ(m_probe->PixmapPixel(*shown, p.x, p.y), p.value) << p.x << "," << p.y;
        if (before) {
            EXPECT_EQ(m_probe->PixmapPixel(*before, 0, 0), std::nullopt) << "the pixmap before is freed";
        }
        before = shown;
    }
}


// Copies of the program as separate processes, each taking the lock of this user and display.
class InstanceLockE2e : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto runtime = m_dir.Path() / "run";
        std::filesystem::create_directory(runtime);
        std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
        // Helpers copy the environment when they are constructed, so these variables must be set
        // before the first one. Copies in one test then share a lock, and a new test starts with
        // an empty directory.
        m_runtime.emplace("XDG_RUNTIME_DIR", runtime.string());
        // Serves only as a common display name for the lock; no server of this name is started.
        m_display.emplace("DISPLAY", ":lock-test");
    }

    std::filesystem::path Log() { return m_dir.Path() / ("copy" + std::to_string(++m_logs) + ".log"); }

    testsupport::TempDir m_dir;
    std::optional<ScopedEnv> m_runtime;
    std::optional<ScopedEnv> m_display;
    int m_logs = 0;
};

// What a copy reports: a previous of 0 means it took the lock, otherwise it is the instance of the
// holder.
struct CopyAnswer {
    pid_t pid = 0;
    win::HINSTANCE previous = 0;
};

TEST_F(InstanceLockE2e, ExactlyOneOfTwoCopiesStartedTogetherTakesTheLock)
{
    // Which copy wins depends on timing, so the race is run several times. Both helpers are locals
    // of the loop body and are gone before the next round needs a free lock.
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Both wait on one pipe and start together when it closes.
        int go[2];
        ASSERT_EQ(pipe2(go, O_CLOEXEC), 0);
        // Only the read end is inherited. A helper that also held the write end would keep the
        // pipe open itself and wait for an end that does not come.
        fcntl(go[0], F_SETFD, 0);
        Helper first(Log(), {"lock", std::to_string(go[0]), "OUT"});
        Helper second(Log(), {"lock", std::to_string(go[0]), "OUT"});
        close(go[0]);
        // The last write end closes here, so both waiting copies see the end of the pipe at the
        // same moment.
        close(go[1]);
        CopyAnswer a, b;
        ASSERT_TRUE(Parse(first.Answer(), a.pid, a.previous));
        ASSERT_TRUE(Parse(second.Answer(), b.pid, b.previous));
        // Exactly one may have found no predecessor: 0 and 812 passes, while 0 and 0, or 811 and
        // 812, fails.
        ASSERT_TRUE((a.previous == 0) != (b.previous == 0)) << a.previous << " " << b.previous;
        const CopyAnswer& holder = a.previous == 0 ? a : b;
        const CopyAnswer& other = a.previous == 0 ? b : a;
        // 1 when the holder had the lock but had not yet written its pid.
        EXPECT_TRUE(other.previous == win::HINSTANCE(holder.pid) || other.previous == 1) << other.previous;
    }
}

TEST_F(InstanceLockE2e, AKilledFirstCopyLeavesNothingThatStopsTheNextStart)
{
    CopyAnswer first, second, third;
    // With -1 in the place of the pipe's descriptor there is nothing to wait for, and the copy
    // goes for the lock at once.
    Helper killed(Log(), {"lock", "-1", "OUT"});
    ASSERT_TRUE(Parse(killed.Answer(), first.pid, first.previous));
    ASSERT_EQ(first.previous, 0u);
    // SIGKILL cannot be caught, so the copy has no chance to tidy up and leaves its files as they
    // are.
    kill(first.pid, SIGKILL);
    // Its answer pipe closes when it has died.
    ASSERT_EQ(killed.Answer(), std::nullopt);

    Helper next(Log(), {"lock", "-1", "OUT"});
    ASSERT_TRUE(Parse(next.Answer(), second.pid, second.previous));
    EXPECT_EQ(second.previous, 0u);
    Helper later(Log(), {"lock", "-1", "OUT"});
    ASSERT_TRUE(Parse(later.Answer(), third.pid, third.previous));
    // The second copy is still alive here, so the third must be refused. It must be given the
    // second's pid, not that of the killed first copy.
    EXPECT_EQ(third.previous, win::HINSTANCE(second.pid)) << "the file names the living holder";
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Listing needs no X server, so tests can be discovered on a machine without one.
    // InitGoogleTest has to come first, as it reads the flag.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    // The pointer and wallpaper tests count on this size, with 799,599 as the last pixel, and on
    // 24-bit colour. If the server is missing the tests that need it skip themselves.
    hosttest::XvfbApplication machine(argc, argv, "800x600x24");
    g_machine = &machine;
    return RUN_ALL_TESTS();
}
