/*
 * Tests the mouse hook by installing it for a screen size and corner, injecting input and reading
 * the flag through CHECKBRINGTOTOP. Reading clears the flag, so each check also resets it for the
 * next. Other tests call MOUSEHOOKPROC directly, or place a counting hook behind the library's to
 * see which events are passed on.
 */
#include "tests/hooklib/KestrixFixture.h"

#include "platform/win/Hooks.h"

namespace kestrixtest {
namespace {

class MouseHookTest : public KestrixFixture {};

// One install and one input event; raises tells whether the flag must be set afterwards.
struct CornerCase {
    const char* name;
    std::uint16_t hookType;
    std::int16_t width;
    std::int16_t height;
    win::UINT message;
    int x;
    int y;
    bool raises;
};

TEST_F(MouseHookTest, MovesIntoTheChosenCornerRaiseTheFlag)
{
    // The corner bounds are strict and lie 10 in from the size: 640 - 10 = 630 and 480 - 10 = 470,
    // so (631, 471) is the first point in the lower right. Lower left wants x below 10 with the
    // same row bound. Coordinates count as unsigned words, so -1 is 65535, while the bound is
    // signed: width 9 gives -1, which even x 0 exceeds. The bound wraps at 16 bits: -32768 - 10 =
    // -32778 becomes 32758. Only the low byte of the type picks the corner.
    const CornerCase cases[] = {
        {"lower right: first point inside", 0, 640, 480, win::WM_MOUSEMOVE, 631, 471, true},
        {"lower right: last point inside", 0, 640, 480, win::WM_MOUSEMOVE, 639, 479, true},
        {"lower right: column 630 is outside", 0, 640, 480, win::WM_MOUSEMOVE, 630, 479, false},
        {"lower right: row 470 is outside", 0, 640, 480, win::WM_MOUSEMOVE, 639, 470, false},
        {"lower right: beyond the screen", 0, 640, 480, win::WM_MOUSEMOVE, 700, 500, true},
        {"lower right: x word 0xFFFF is large, not -1", 0, 640, 480, win::WM_MOUSEMOVE, -1, 479, true},
        {"lower right: upper left corner", 0, 640, 480, win::WM_MOUSEMOVE, 0, 0, false},
        {"lower right: button down in the corner", 0, 640, 480, win::WM_LBUTTONDOWN, 639, 479, false},
        {"lower right: right button up in the corner", 0, 640, 480, win::WM_RBUTTONUP, 639, 479, false},
        {"lower left: first point inside", 1, 640, 480, win::WM_MOUSEMOVE, 9, 471, true},
        {"lower left: origin column", 1, 640, 480, win::WM_MOUSEMOVE, 0, 479, true},
        {"lower left: column 10 is outside", 1, 640, 480, win::WM_MOUSEMOVE, 10, 479, false},
        {"lower left: row 470 is outside", 1, 640, 480, win::WM_MOUSEMOVE, 9, 470, false},
        {"lower left: x word 0xFFFF is not below 10", 1, 640, 480, win::WM_MOUSEMOVE, -1, 479, false},
        {"lower left: lower right corner", 1, 640, 480, win::WM_MOUSEMOVE, 639, 479, false},
        {"lower left: button down in the corner", 1, 640, 480, win::WM_LBUTTONDOWN, 0, 479, false},
        {"type 0x0100 tests low byte 0: lower right", 0x0100, 640, 480, win::WM_MOUSEMOVE, 631, 471, true},
        {"type 0x0100 is not lower left", 0x0100, 640, 480, win::WM_MOUSEMOVE, 0, 479, false},
        {"type 0x0101 tests low byte 1: lower left", 0x0101, 640, 480, win::WM_MOUSEMOVE, 9, 471, true},
        {"type 2: no corner", 2, 640, 480, win::WM_MOUSEMOVE, 639, 479, false},
        {"type 2: no corner on the left", 2, 640, 480, win::WM_MOUSEMOVE, 0, 479, false},
        {"type 0x0102: no corner", 0x0102, 640, 480, win::WM_MOUSEMOVE, 639, 479, false},
        {"type 0x00FF: no corner", 0x00FF, 640, 480, win::WM_MOUSEMOVE, 639, 479, false},
        {"width 9: every x qualifies", 0, 9, 480, win::WM_MOUSEMOVE, 0, 479, true},
        {"width 5: every x qualifies", 0, 5, 480, win::WM_MOUSEMOVE, 0, 479, true},
        {"width 10: bound 0 admits x 1", 0, 10, 480, win::WM_MOUSEMOVE, 1, 479, true},
        {"width 10: bound 0 refuses x 0", 0, 10, 480, win::WM_MOUSEMOVE, 0, 479, false},
        {"height 3: every y qualifies", 0, 640, 3, win::WM_MOUSEMOVE, 639, 0, true},
        {"width -32768 wraps to bound 32758", 0, -32768, 480, win::WM_MOUSEMOVE, 32758, 479, false},
        {"width -32768 wraps: x 32759 qualifies", 0, -32768, 480, win::WM_MOUSEMOVE, 32759, 479, true},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(INSTALLMOUSEHOOK(1, row.width, row.height, row.hookType), 1);
        m_host.InjectInput(row.message, row.x, row.y);
        EXPECT_EQ(CHECKBRINGTOTOP(), row.raises ? 1 : 0);
        // The next row must install its own size and corner with no hook left from this one.
        INSTALLMOUSEHOOK(0, 0, 0, 0);
    }
}

TEST_F(MouseHookTest, FlagStaysSetUntilReadAndReadsOnce)
{
    ASSERT_EQ(INSTALLMOUSEHOOK(1, 640, 480, 0), 1);
    m_host.InjectMouseMove(635, 475);
    // This move is outside the corner and must not clear the flag that (635, 475) raised.
    m_host.InjectMouseMove(100, 100);
    EXPECT_EQ(CHECKBRINGTOTOP(), 1);
    EXPECT_EQ(CHECKBRINGTOTOP(), 0);
}

TEST_F(MouseHookTest, CornerVisitBeforeAnInstallIsForgotten)
{
    ASSERT_EQ(INSTALLMOUSEHOOK(1, 640, 480, 0), 1);
    m_host.InjectMouseMove(639, 479);
    INSTALLMOUSEHOOK(0, 0, 0, 0);
    // The flag raised at (639, 479) was never read, so the 0 below shows it was dropped by the
    // time this install returned.
    ASSERT_EQ(INSTALLMOUSEHOOK(1, 640, 480, 1), 1);
    EXPECT_EQ(CHECKBRINGTOTOP(), 0);
}

TEST_F(MouseHookTest, RemovedHookNoLongerSeesMoves)
{
    ASSERT_EQ(INSTALLMOUSEHOOK(1, 640, 480, 0), 1);
    EXPECT_EQ(INSTALLMOUSEHOOK(0, 0, 0, 0), 1);
    m_host.InjectMouseMove(639, 479);
    EXPECT_EQ(CHECKBRINGTOTOP(), 0);
    // A removal returns 1 only when there was a hook to remove, so the second one returns 0.
    EXPECT_EQ(INSTALLMOUSEHOOK(0, 0, 0, 0), 0);
}

TEST_F(MouseHookTest, RemovalKeepsTheStoredSizeAndCorner)
{
    ASSERT_EQ(INSTALLMOUSEHOOK(1, 640, 480, 0), 1);
    // The size and corner passed with a removal must be ignored. No hook is installed from here
    // on, so the procedure is called directly to reveal what is stored.
    INSTALLMOUSEHOOK(0, 0, 0, 1);

    // The procedure stays callable; width 0 and height 0 would admit (5, 5), corner 1 (0, 479).
    const win::EVENTMSG nearOrigin{win::WM_MOUSEMOVE, 5, 5, 0};
    MOUSEHOOKPROC(win::HC_ACTION, 0, reinterpret_cast<win::LPARAM>(&nearOrigin));
    const win::EVENTMSG lowerLeft{win::WM_MOUSEMOVE, 0, 479, 0};
    MOUSEHOOKPROC(win::HC_ACTION, 0, reinterpret_cast<win::LPARAM>(&lowerLeft));
    EXPECT_EQ(CHECKBRINGTOTOP(), 0);
    // 631 > 630 and 471 > 470, so this point raises the flag under the stored 640 by 480 and
    // corner 0, which shows they survived the removal.
    const win::EVENTMSG lowerRight{win::WM_MOUSEMOVE, 631, 471, 0};
    MOUSEHOOKPROC(win::HC_ACTION, 0, reinterpret_cast<win::LPARAM>(&lowerRight));
    EXPECT_EQ(CHECKBRINGTOTOP(), 1);
}

TEST_F(MouseHookTest, RefusedInstallReportsFalseAndLeavesNoHook)
{
    m_host.RefuseHook(win::WH_JOURNALRECORD, true);
    EXPECT_EQ(INSTALLMOUSEHOOK(1, 640, 480, 0), 0);
    // The refusal is lifted before the move, so the checks below depend only on what the failed
    // install left behind. The final removal returning 0 shows that no hook is held.
    m_host.RefuseHook(win::WH_JOURNALRECORD, false);

    m_host.InjectMouseMove(639, 479);
    EXPECT_EQ(CHECKBRINGTOTOP(), 0);
    EXPECT_EQ(INSTALLMOUSEHOOK(0, 0, 0, 0), 0);
}

// One event or journal code, with passedOn as the number of calls, 0 or 1, that it must add to the
// older hook's count.
struct PassOnCase {
    const char* name;
    std::uint16_t hookType;
    std::int16_t code;
    win::UINT message;
    int x;
    int y;
    int passedOn;
};

TEST_F(MouseHookTest, PassesEventsOnOnlyForHcActionAndAKnownCorner)
{
    const PassOnCase cases[] = {
        {"corner move", 0, win::HC_ACTION, win::WM_MOUSEMOVE, 639, 479, 1},
        {"move elsewhere", 0, win::HC_ACTION, win::WM_MOUSEMOVE, 10, 10, 1},
        {"button down", 0, win::HC_ACTION, win::WM_LBUTTONDOWN, 639, 479, 1},
        {"key down", 1, win::HC_ACTION, win::WM_KEYDOWN, 0x41, 0, 1},
        {"lower left", 1, win::HC_ACTION, win::WM_MOUSEMOVE, 0, 479, 1},
        {"type 0x0100", 0x0100, win::HC_ACTION, win::WM_MOUSEMOVE, 10, 10, 1},
        {"type 2", 2, win::HC_ACTION, win::WM_MOUSEMOVE, 639, 479, 0},
        {"type 0x0102", 0x0102, win::HC_ACTION, win::WM_MOUSEMOVE, 639, 479, 0},
        {"type 0x00FF", 0x00FF, win::HC_ACTION, win::WM_MOUSEMOVE, 10, 10, 0},
        {"HC_SYSMODALON", 0, win::HC_SYSMODALON, 0, 0, 0, 0},
        {"HC_SYSMODALOFF", 1, win::HC_SYSMODALOFF, 0, 0, 0, 0},
        {"code 1", 0, 1, 0, 0, 0, 0},
        {"code -1", 0, -1, 0, 0, 0, 0},
    };
    // Installed before the library's hook, the counter runs after it and sees only the events that
    // the library hands on.
    InstallCounter(win::WH_JOURNALRECORD);
    // The counter is not reset between rows, so this is a running total: it reaches 6 at the type
    // 0x0100 row and stays there for the remaining seven.
    int expected = 0;
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(INSTALLMOUSEHOOK(1, 640, 480, row.hookType), 1);
        // Injected input reaches the hook as HC_ACTION; the other codes have to be sent by
        // RecordJournalCode, and those rows leave message, x and y at zero.
        if (row.code == win::HC_ACTION)
            m_host.InjectInput(row.message, row.x, row.y);
        else
            win::RecordJournalCode(row.code);
        expected += row.passedOn;
        EXPECT_EQ(CounterCalls(), expected);
        // With the library's hook gone the counter would receive input directly, so nothing may be
        // injected before the next install.
        INSTALLMOUSEHOOK(0, 0, 0, 0);
    }
}

TEST_F(MouseHookTest, SystemModalCodesLeaveTheFlagAlone)
{
    ASSERT_EQ(INSTALLMOUSEHOOK(1, 640, 480, 0), 1);
    m_host.InjectMouseMove(639, 479);
    // Both codes are sent once with the flag set, and it must survive them; the later code comes
    // with the flag clear and must not raise it.
    win::RecordJournalCode(win::HC_SYSMODALON);
    win::RecordJournalCode(win::HC_SYSMODALOFF);
    EXPECT_EQ(CHECKBRINGTOTOP(), 1);
    win::RecordJournalCode(win::HC_SYSMODALON);
    EXPECT_EQ(CHECKBRINGTOTOP(), 0);
}

TEST_F(MouseHookTest, ExitProcedureReturnsOneAndLeavesHooksSet)
{
    ASSERT_EQ(INSTALLMOUSEHOOK(1, 640, 480, 0), 1);
    // WEP must return 1 for either argument and remove nothing: the move that follows still raises
    // the flag, and the hook stays until TearDown removes it.
    EXPECT_EQ(WEP(0), 1);
    EXPECT_EQ(WEP(1), 1);
    m_host.InjectMouseMove(639, 479);
    EXPECT_EQ(CHECKBRINGTOTOP(), 1);
}

} // namespace
} // namespace kestrixtest
