/*
 * Tests the hook that notices the end of a sound as messages are retrieved, and the flag it leaves
 * behind. A test turns the hook on with INSTALLSOUNDHOOK(1), feeds it messages through Retrieve
 * and asks CHECKSOUND, which clears the flag as it answers. Where a counter hook is installed as
 * well, it shows which messages the sound hook passed on.
 */
#include "tests/hooklib/KestrixFixture.h"

#include "platform/win/Hooks.h"

#include <gmock/gmock.h>

namespace kestrixtest {
namespace {

using ::testing::ElementsAre;

class SoundHookTest : public KestrixFixture {};

constexpr win::HWND kOtherTasksWindow = 0x3999;
constexpr win::UINT MM_WOM_OPEN = 0x03BB;
constexpr win::UINT MM_WOM_CLOSE = 0x03BC;

struct RetrievedCase {
    const char* name;
    win::HWND hwnd;
    win::UINT message;
    bool soundDone;
    int passedOn;
};

TEST_F(SoundHookTest, OnlyARetrievedEndOfPlaybackSetsTheFlagAndStopsTheChain)
{
    const RetrievedCase cases[] = {
        {"end of playback", kWindow, win::MM_WOM_DONE, true, 0},
        {"end of playback in another task's window", kOtherTasksWindow, win::MM_WOM_DONE, true, 0},
        {"playback opened", kWindow, MM_WOM_OPEN, false, 1},
        {"playback closed", kWindow, MM_WOM_CLOSE, false, 1},
        {"message after it", kWindow, win::MM_WOM_DONE + 1, false, 1},
        {"timer", kWindow, win::WM_TIMER, false, 1},
        {"user message", kOtherTasksWindow, win::WM_USER, false, 1},
    };
    // The counter goes in first: the hook installed last is called first, so the counter sees just
    // what the sound hook lets through.
    InstallCounter(win::WH_GETMESSAGE);
    ASSERT_EQ(INSTALLSOUNDHOOK(1), 1);
    int expected = 0;
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        Retrieve(row.hwnd, row.message);
        // CounterCalls is a running total. The two end-of-playback rows leave it at 0 and the five
        // others raise it to 5.
        expected += row.passedOn;
        EXPECT_EQ(CounterCalls(), expected);
        EXPECT_EQ(CHECKSOUND(), row.soundDone ? 1 : 0);
    }
}

TEST_F(SoundHookTest, EndOfPlaybackStillReachesItsWindow)
{
    ASSERT_EQ(INSTALLSOUNDHOOK(1), 1);
    Retrieve(kWindow, win::MM_WOM_DONE);
    // Stopping the hook chain does not take the message out of the queue, so the window still gets
    // it.
    EXPECT_THAT(WindowMessages(), ElementsAre(win::MM_WOM_DONE));
    EXPECT_EQ(CHECKSOUND(), 1);
    EXPECT_EQ(CHECKSOUND(), 0);
}

TEST_F(SoundHookTest, NegativeCodeIsPassedOnWithoutLookingAtTheMessage)
{
    InstallCounter(win::WH_GETMESSAGE);
    ASSERT_EQ(INSTALLSOUNDHOOK(1), 1);
    win::MSG msg;
    msg.message = win::MM_WOM_DONE;
    // The message is one that would set the flag, so a flag still at 0 shows that the code is
    // tested before the message.
    win::CallHookChain(win::WH_GETMESSAGE, -1, 0, reinterpret_cast<win::LPARAM>(&msg));
    EXPECT_EQ(CounterCalls(), 1);
    EXPECT_EQ(CHECKSOUND(), 0);
}

TEST_F(SoundHookTest, InstallClearsAPendingEndOfPlayback)
{
    ASSERT_EQ(INSTALLSOUNDHOOK(1), 1);
    Retrieve(kWindow, win::MM_WOM_DONE);
    INSTALLSOUNDHOOK(0);
    ASSERT_EQ(INSTALLSOUNDHOOK(1), 1);
    EXPECT_EQ(CHECKSOUND(), 0);
}

TEST_F(SoundHookTest, RemovedHookNoLongerSeesMessages)
{
    ASSERT_EQ(INSTALLSOUNDHOOK(1), 1);
    EXPECT_EQ(INSTALLSOUNDHOOK(0), 1);
    Retrieve(kWindow, win::MM_WOM_DONE);
    EXPECT_EQ(CHECKSOUND(), 0);
    EXPECT_EQ(INSTALLSOUNDHOOK(0), 0);
}

TEST_F(SoundHookTest, InstalledStateFollowsTheRequestsEvenWhenAnInstallFails)
{
    INSTALLSOUNDHOOK(0);
    EXPECT_EQ(ISSOUNDHOOKINSTALLED(), 0);
    ASSERT_EQ(INSTALLSOUNDHOOK(1), 1);
    EXPECT_EQ(ISSOUNDHOOKINSTALLED(), 1);
    INSTALLSOUNDHOOK(0);
    EXPECT_EQ(ISSOUNDHOOKINSTALLED(), 0);

    m_host.RefuseHook(win::WH_GETMESSAGE, true);
    // The state follows the request and not its outcome: the refused install answers 0, yet counts
    // as installed until a removal is asked for.
    EXPECT_EQ(INSTALLSOUNDHOOK(1), 0);
    m_host.RefuseHook(win::WH_GETMESSAGE, false);
    EXPECT_EQ(ISSOUNDHOOKINSTALLED(), 1);
    // Nothing was left in the chain by the failed install.
    Retrieve(kWindow, win::MM_WOM_DONE);
    EXPECT_EQ(CHECKSOUND(), 0);
    INSTALLSOUNDHOOK(0);
    EXPECT_EQ(ISSOUNDHOOKINSTALLED(), 0);
}

TEST_F(SoundHookTest, HooksOfBothKindsWorkSideBySide)
{
    ASSERT_EQ(INSTALLMOUSEHOOK(1, 640, 480, 1), 1);
    ASSERT_EQ(INSTALLSOUNDHOOK(1), 1);
    // Both flags are set before either is read, and each is then read twice, so neither hook may
    // swallow the other's event or clear the other's flag.
    m_host.InjectMouseMove(0, 479);
    Retrieve(kWindow, win::MM_WOM_DONE);
    EXPECT_EQ(CHECKBRINGTOTOP(), 1);
    EXPECT_EQ(CHECKSOUND(), 1);
    EXPECT_EQ(CHECKBRINGTOTOP(), 0);
    EXPECT_EQ(CHECKSOUND(), 0);
}

} // namespace
} // namespace kestrixtest
