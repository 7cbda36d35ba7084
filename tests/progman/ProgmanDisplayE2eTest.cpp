// progman on a display of the test's own: it ends when that display closes.
#include "platform/vcl/DdeWire.h"
#include "tests/platform/host/XvfbDisplay.h"
#include "tests/progman/ProgmanProcess.h"
#include "tests/progman/XdgFixture.h"
#include "tests/support/RuntimeFolder.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace std::chrono_literals;

// Runs progman against a private Xvfb server and checks that it exits once that server is gone.
// SetUp points the environment at a runtime folder, prefix and display of the test's own, which
// the progman process inherits; the test then destroys the Xvfb object midway and watches the
// process and its socket.
class ProgmanDisplayE2e : public progmantest::XdgFixture {
protected:
    void SetUp() override
    {
        XdgFixture::SetUp();
        const auto xvfb = testsupport::FindProgram("Xvfb");
        // The skip returns from SetUp here, yet TearDown still runs; its resets do nothing on
        // members left empty.
        if (!xvfb)
            GTEST_SKIP() << "Xvfb is not installed";
        m_runtime.emplace(m_dir.Path() / "run");
        m_runtimeEnv.emplace("XDG_RUNTIME_DIR", m_runtime->Path().string());
        m_prefixEnv.emplace("TESSALY_PREFIX", (m_dir.Path() / "prefix").string());
        m_xvfb = std::make_unique<hosttest::XvfbDisplay>(*xvfb, "320x240x24", m_dir.Path() / "Xvfb.log");
        ASSERT_TRUE(m_xvfb->Ready()) << m_xvfb->Failure();
        // Set last, since the name comes from the running Xvfb.
        m_display.emplace("DISPLAY", m_xvfb->Name());
    }
    void TearDown() override
    {
        m_xvfb.reset();
        m_display.reset();
        m_prefixEnv.reset();
        m_runtimeEnv.reset();
        m_runtime.reset();
        XdgFixture::TearDown();
    }

    std::optional<testsupport::RuntimeFolder> m_runtime; // no server outlives the test
    std::optional<testsupport::ScopedEnv> m_runtimeEnv;
    std::optional<testsupport::ScopedEnv> m_prefixEnv;
    std::optional<testsupport::ScopedEnv> m_display;
    std::unique_ptr<hosttest::XvfbDisplay> m_xvfb;
};

TEST_F(ProgmanDisplayE2e, EndsWithinSecondsOfItsDisplaysEnd)
{
    // Started by hand, with no bar: only its display and its idle time keep it.
    auto server = progmantest::StartProgman({"-minimized", "PROGMAN"});
    ASSERT_TRUE(server);
    const auto socket = vcl::ddewire::SocketPath("PROGMAN", "PROGMAN").value();
    ASSERT_TRUE(progmantest::Answers(socket, 20s));
    // No exit status after two seconds means still running; otherwise an early exit could pass for
    // the one expected below.
    EXPECT_EQ(server->WaitExit(2s), std::nullopt) << "it serves while its display is there";

    // Only the display server goes; DISPLAY keeps its value until TearDown, whose own reset then
    // finds null.
    m_xvfb.reset();
    EXPECT_EQ(server->WaitExit(5s), 0);
    EXPECT_FALSE(std::filesystem::exists(socket));
}

} // namespace
