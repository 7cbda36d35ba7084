// The desktop's saver service over a scripted idle time: when it tells the layer the saver is
// due, and when it holds the machine's own blanking off.
#include "platform/host/HostEvents.h"
#include "platform/host/IdleTime.h"
#include "platform/host/desktop/SaverService.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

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
    std::optional<std::uint64_t> IdleMs() override { return m_script.idleMs; }
    void HoldOwnBlanking(bool hold) override { m_script.holds.push_back(hold); }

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
        return std::make_unique<host::SaverService>(std::make_unique<ScriptedIdleTime>(m_script), m_layer,
                                                    [fullScreen] { return fullScreen; });
    }

    int m_argc = 1;
    char m_name[16] = "saver-test";
    char* m_argv[2] = {m_name, nullptr};
    QCoreApplication m_application{m_argc, m_argv};
    Script m_script;
    CountedSaver m_layer;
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

} // namespace
