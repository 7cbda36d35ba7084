// The desktop's saver service over a scripted idle time: when it tells the layer the saver is
// due, and when it holds the machine's own blanking off.
#include "platform/host/HostEvents.h"
#include "platform/host/IdleTime.h"
#include "platform/host/desktop/DesktopProcesses.h"
#include "platform/host/desktop/SaverService.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include <signal.h>

namespace {

struct Script {
    bool usable = true;
    std::uint64_t idleMs = 0;
    std::vector<bool> holds;
};

class ScriptedIdleTime : public host::IdleTime {
public:
    explicit ScriptedIdleTime(Script& script) : m_script(script) {}
    bool Usable() const override { return m_script.usable; }
    void Watch(std::uint64_t, std::function<void()>) override {}
    std::optional<std::uint64_t> IdleMs() override { return m_script.idleMs; }
    void HoldOwnBlanking(bool hold) override { m_script.holds.push_back(hold); }
    const char* Name() const override { return "scripted"; }

private:
    Script& m_script;
};

class CountedSaver : public host::HostEvents {
public:
    void Input(win::UINT, int, int) override {}
    void PlaybackEnded() override {}
    void WindowRequested(win::HWND, host::WindowRequest) override {}
    bool SaverDue() override
    {
        ++due;
        return starts;
    }
    std::string EventSoundWave(const std::string&) override { return {}; }

    int due = 0;
    bool starts = true;
};

class SaverServiceTest : public testing::Test {
protected:
    std::unique_ptr<host::SaverService> MakeService(bool fullScreen = false)
    {
        return std::make_unique<host::SaverService>(std::make_unique<ScriptedIdleTime>(m_script), m_layer, m_processes,
                                                    [fullScreen] { return fullScreen; });
    }

    int m_argc = 1;
    char m_name[16] = "saver-test";
    char* m_argv[2] = {m_name, nullptr};
    QCoreApplication m_application{m_argc, m_argv};
    Script m_script;
    CountedSaver m_layer;
    host::DesktopProcesses m_processes;
};

TEST_F(SaverServiceTest, TellsTheLayerTheSaverIsDueOnceTheDelayIsReached)
{
    const struct {
        const char* name;
        bool usable;
        bool active;
        std::uint32_t delaySeconds;
        std::uint64_t idleMs;
        bool fullScreen;
        int due;
        std::vector<bool> holds;
    } cases[] = {
        {"idle for the delay", true, true, 60, 61'000, false, 1, {true}},
        {"not idle long enough", true, true, 60, 59'000, false, 0, {true}},
        {"a full-screen window has the focus", true, true, 60, 61'000, true, 0, {true}},
        {"switch off", true, false, 60, 61'000, false, 0, {false}},
        {"no delay", true, true, 0, 61'000, false, 0, {false}},
        {"no idle time on this machine", false, true, 60, 61'000, false, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_script = {c.usable, c.idleMs, {}};
        m_layer.due = 0;
        auto service = MakeService(c.fullScreen);
        service->Configure(c.active, c.delaySeconds);
        EXPECT_EQ(m_layer.due, c.due);
        EXPECT_EQ(m_script.holds, c.holds);
        service.reset();
    }
}

TEST_F(SaverServiceTest, GivesTheMachinesBlankingBackWhenSwitchedOffAndWhenItGoes)
{
    m_script.idleMs = 0;
    auto service = MakeService();
    service->Configure(true, 60);
    service->Configure(false, 60);
    EXPECT_EQ(m_script.holds, (std::vector<bool>{true, false}));
    service->Configure(true, 120);
    service.reset();
    EXPECT_EQ(m_script.holds, (std::vector<bool>{true, false, true, false}));
}

TEST_F(SaverServiceTest, ASaverThatDidNotStartIsDueAgainAtTheNextLook)
{
    m_script.idleMs = 61'000;
    m_layer.starts = false;
    auto service = MakeService();
    service->Configure(true, 60);
    service->Configure(true, 60);
    EXPECT_EQ(m_layer.due, 2);
    m_layer.starts = true;
    service->Configure(true, 60);
    service->Configure(true, 60);
    EXPECT_EQ(m_layer.due, 3) << "a saver that started is left running while no input came";
}

// An idle time that tells by itself, as a compositor or a desktop's monitor does: unknown until
// the test says the user has been idle for the watched delay.
class ToldIdleTime : public host::IdleTime {
public:
    bool Usable() const override { return true; }
    void Watch(std::uint64_t delayMs, std::function<void()> changed) override
    {
        watches.push_back(delayMs);
        m_changed = std::move(changed);
    }
    std::optional<std::uint64_t> IdleMs() override { return idleMs; }
    void HoldOwnBlanking(bool) override {}
    const char* Name() const override { return "told"; }

    void Tell(std::optional<std::uint64_t> idle)
    {
        idleMs = idle;
        m_changed();
    }

    std::vector<std::uint64_t> watches;
    std::optional<std::uint64_t> idleMs;

private:
    std::function<void()> m_changed;
};

TEST_F(SaverServiceTest, AnIdleTimeThatTellsWatchesTheDelayAsSetAndStartsTheSaverWhenItSaysSo)
{
    auto told = std::make_unique<ToldIdleTime>();
    ToldIdleTime& idle = *told;
    host::SaverService service(std::move(told), m_layer, m_processes, [] { return false; });
    service.Configure(true, 1);
    EXPECT_EQ(m_layer.due, 0) << "due before the idle time said the user is idle";

    idle.Tell(1'000);
    EXPECT_EQ(m_layer.due, 1);
    // Back at the keys, then idle for the delay again: a saver is due again.
    idle.Tell(std::nullopt);
    std::this_thread::sleep_for(std::chrono::milliseconds(1'100));
    idle.Tell(1'000);
    EXPECT_EQ(m_layer.due, 2);

    service.Configure(true, 120);
    service.Configure(false, 120);
    EXPECT_EQ(idle.watches, (std::vector<std::uint64_t>{1'000, 120'000, 0}));
    idle.Tell(120'000);
    EXPECT_EQ(m_layer.due, 2) << "due with the switch off";
}

// A saver that never ends by itself, started as the layer starts one: through the processes role.
class EndlessSaver : public CountedSaver {
public:
    explicit EndlessSaver(host::DesktopProcesses& processes) : m_processes(processes) {}
    ~EndlessSaver() override
    {
        for (const int pid : pids)
            kill(pid, SIGKILL);
    }
    bool SaverDue() override
    {
        ++due;
        const int pid = m_processes.StartProcess({Sleep(), "3600"}, {}, {});
        if (pid != 0)
            pids.push_back(pid);
        return pid != 0;
    }
    static std::string Sleep() { return std::filesystem::exists("/bin/sleep") ? "/bin/sleep" : "/usr/bin/sleep"; }

    std::vector<int> pids;

private:
    host::DesktopProcesses& m_processes;
};

// A process that is still there, running or a zombie nobody has collected.
bool Present(int pid) { return std::filesystem::exists("/proc/" + std::to_string(pid)); }

TEST_F(SaverServiceTest, TheSaverStartedLastIsNotStartedAgainWhileItRunsAndIsCollectedWhenItEnds)
{
    EndlessSaver saver(m_processes);
    auto service = std::make_unique<host::SaverService>(std::make_unique<ScriptedIdleTime>(m_script), saver, m_processes,
                                                        [] { return false; });
    // The first idle period starts it.
    m_script.idleMs = 1'500;
    service->Configure(true, 1);
    ASSERT_EQ(saver.pids.size(), 1u);
    const int first = saver.pids.front();

    // The user came back (idle now shorter than the time since the start) and went idle again:
    // the saver that never ended is still there, so no second copy starts.
    std::this_thread::sleep_for(std::chrono::milliseconds(1'600));
    service->Configure(true, 1);
    EXPECT_EQ(saver.due, 1);

    // Once it ends it is collected, with no start needed to do it (the switch is off meanwhile,
    // so the service starts nothing).
    service->Configure(false, 1);
    kill(first, SIGKILL);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (Present(first) && std::chrono::steady_clock::now() < deadline)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_FALSE(Present(first)) << "the ended saver is left a zombie";
    EXPECT_EQ(saver.due, 1);

    // The next idle period starts a saver again.
    service->Configure(true, 1);
    EXPECT_EQ(saver.due, 2);
    service.reset();
}

} // namespace
