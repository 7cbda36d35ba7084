/*
 * Installs hooks in numbered slots, sends input records or codes through the chains, and compares
 * the order of slots called with the expected one. A slot installed without a body passes the call
 * on with CallNextHookEx, so a test supplies a body only where a hook should stop the chain, keep
 * a record or change the hooks during a run. The cases cover order and results, handles and
 * refused installs, changes made from inside a running hook, and the simulated host's input
 * arriving as event records.
 */
#include "tests/platform/hooks/HookFixture.h"

#include <gmock/gmock.h>

#include <set>

namespace hooktest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class HookChainTest : public HookFixture {};

win::EVENTMSG Move(int x, int y)
{
    return {win::WM_MOUSEMOVE, win::UINT(x), win::UINT(y), 0};
}

TEST_F(HookChainTest, NewestHookRunsFirstAndEachPassesTheSameRecordOn)
{
    // Starts at -1 so that the 0 expected below can only have come from CallNextHookEx, called by
    // the oldest hook with nothing after it.
    win::LRESULT endOfChain = -1;
    Install(0, win::WH_JOURNALRECORD, [&](std::int16_t code, win::WPARAM wParam, win::LPARAM lParam) {
        endOfChain = win::CallNextHookEx(Handle(0), code, wParam, lParam);
        return 5;
    });
    Install(1, win::WH_JOURNALRECORD);
    win::EVENTMSG seen;
    Install(2, win::WH_JOURNALRECORD, [&](std::int16_t code, win::WPARAM wParam, win::LPARAM lParam) {
        // lParam carries the address of the record; it is copied out so that the fields can be
        // checked after the run.
        seen = *reinterpret_cast<const win::EVENTMSG*>(lParam);
        return win::CallNextHookEx(Handle(2), code, wParam, lParam);
    });

    win::RecordInputEvent(Move(12, 34));

    EXPECT_THAT(Order(), ElementsAre(2, 1, 0));
    EXPECT_EQ(endOfChain, 0);
    EXPECT_EQ(seen.message, win::WM_MOUSEMOVE);
    EXPECT_EQ(seen.paramL, 12);
    EXPECT_EQ(seen.paramH, 34);
    for (const auto& call : Calls()) {
        EXPECT_EQ(call.code, win::HC_ACTION);
        // Equal lParam values mean the hooks all saw the same record and not copies of it.
        EXPECT_EQ(call.lParam, Calls()[0].lParam);
    }
}

TEST_F(HookChainTest, ChainReturnsWhatTheFirstHookReturnsAndStopsWhereOneDoesNotPassOn)
{
    Install(0, win::WH_JOURNALRECORD);
    // Returns without calling CallNextHookEx, so slot 0 is not reached. Slot 2 has no body and
    // hands the 7 back as its own result, which becomes the result of the chain.
    Install(1, win::WH_JOURNALRECORD, [](std::int16_t, win::WPARAM, win::LPARAM) { return 7; });
    Install(2, win::WH_JOURNALRECORD);

    EXPECT_EQ(win::CallHookChain(win::WH_JOURNALRECORD, win::HC_ACTION, 0, 0), 7);
    EXPECT_THAT(Order(), ElementsAre(2, 1));
}

TEST_F(HookChainTest, EachKindHasItsOwnChain)
{
    Install(0, win::WH_JOURNALRECORD);
    Install(1, win::WH_GETMESSAGE);

    win::RecordInputEvent(Move(1, 1));
    EXPECT_THAT(Order(), ElementsAre(0));
    ClearCalls();
    win::MSG msg;
    win::CallHookChain(win::WH_GETMESSAGE, win::HC_ACTION, 0, reinterpret_cast<win::LPARAM>(&msg));
    EXPECT_THAT(Order(), ElementsAre(1));
    ClearCalls();
    // A kind without a chain gives 0 and calls nothing, even with hooks of other kinds installed.
    EXPECT_EQ(win::CallHookChain(2, win::HC_ACTION, 0, 0), 0);
    EXPECT_THAT(Order(), IsEmpty());
}

TEST_F(HookChainTest, JournalCodesReachTheChainWithoutARecord)
{
    Install(0, win::WH_JOURNALRECORD);

    // These codes come without an event record, so hooks get 0 in lParam and must look at the code
    // before reading through it.
    win::RecordJournalCode(win::HC_SYSMODALON);
    win::RecordJournalCode(win::HC_SYSMODALOFF);

    ASSERT_EQ(Calls().size(), 2u);
    EXPECT_EQ(Calls()[0].code, win::HC_SYSMODALON);
    EXPECT_EQ(Calls()[1].code, win::HC_SYSMODALOFF);
    EXPECT_EQ(Calls()[0].lParam, 0);
}

TEST_F(HookChainTest, HandlesArePositiveUniqueAndNeverReused)
{
    // Lives across all rounds, so a handle that comes back after its hook was removed is caught as
    // well as one given twice at once.
    std::set<win::HHOOK> seen;
    for (int round = 0; round < 50; ++round) {
        const win::HHOOK journal = Install(0, win::WH_JOURNALRECORD);
        const win::HHOOK getMessage = Install(1, win::WH_GETMESSAGE);
        for (const win::HHOOK handle : {journal, getMessage}) {
            EXPECT_GT(static_cast<std::int32_t>(handle), 0);
            EXPECT_TRUE(seen.insert(handle).second) << "handle " << handle << " given twice";
        }
        EXPECT_EQ(win::UnhookWindowsHookEx(journal), win::TRUE);
        // Removes this hook in odd rounds only. The other 25 stay installed until TearDown, so new
        // handles are given out both beside live hooks and after removed ones.
        if (round % 2) {
            EXPECT_EQ(win::UnhookWindowsHookEx(getMessage), win::TRUE);
        }
    }
}

struct RefusedInstall {
    const char* name;
    int idHook;
    bool nullProc;
    int refusedKind;
};

TEST_F(HookChainTest, FailedInstallGivesZeroAndAddsNothing)
{
    // A refusedKind of -1 names neither of the two kinds used here, so the last four rows have to
    // fail because of the kind number or the null procedure.
    const RefusedInstall cases[] = {
        {"journal refused by the host", win::WH_JOURNALRECORD, false, win::WH_JOURNALRECORD},
        {"get-message refused by the host", win::WH_GETMESSAGE, false, win::WH_GETMESSAGE},
        {"unknown kind 2", 2, false, -1},
        {"unknown kind -1", -1, false, -1},
        {"unknown kind 99", 99, false, -1},
        {"null procedure", win::WH_JOURNALRECORD, true, -1},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        m_host.RefuseHook(row.refusedKind, true);
        // The unary plus turns the lambda, which captures nothing, into a plain function pointer,
        // giving both branches of the conditional a common type.
        const win::HOOKPROC proc = row.nullProc ? nullptr : +[](std::int16_t, win::WPARAM, win::LPARAM) {
            ADD_FAILURE() << "a refused hook was called";
            return win::LRESULT(0);
        };
        EXPECT_EQ(win::SetWindowsHookEx(row.idHook, proc, 0, 0), 0u);
        // With the refusal lifted, both chains are run: had the failed install left its procedure
        // behind, the call would report a failure.
        m_host.RefuseHook(row.refusedKind, false);
        win::RecordInputEvent(Move(1, 1));
        win::MSG msg;
        win::CallHookChain(win::WH_GETMESSAGE, win::HC_ACTION, 0, reinterpret_cast<win::LPARAM>(&msg));
    }
}

TEST_F(HookChainTest, RefusingOneKindLeavesTheOtherInstallable)
{
    m_host.RefuseHook(win::WH_GETMESSAGE, true);
    // Zero is the failure result, so the second install must give something else while the refusal
    // of the first kind still stands.
    EXPECT_EQ(Install(0, win::WH_GETMESSAGE), 0u);
    EXPECT_NE(Install(1, win::WH_JOURNALRECORD), 0u);
}

TEST_F(HookChainTest, UnhookRemovesOnceAndRefusesHandlesNotInstalled)
{
    Install(0, win::WH_JOURNALRECORD);
    const win::HHOOK middle = Install(1, win::WH_JOURNALRECORD);
    Install(2, win::WH_JOURNALRECORD);

    EXPECT_EQ(win::UnhookWindowsHookEx(middle), win::TRUE);
    EXPECT_EQ(win::UnhookWindowsHookEx(middle), win::FALSE);
    EXPECT_EQ(win::UnhookWindowsHookEx(0), win::FALSE);
    // Positive like a real handle, but not one that was given out here.
    EXPECT_EQ(win::UnhookWindowsHookEx(0x7FFFFFF0), win::FALSE);

    win::RecordInputEvent(Move(1, 1));
    EXPECT_THAT(Order(), ElementsAre(2, 0));
}

TEST_F(HookChainTest, CallNextWithAnUnknownOrLastHandleCallsNothing)
{
    // The names follow calling order, not install order: the newest hook runs first, so the one
    // installed here comes last.
    const win::HHOOK last = Install(0, win::WH_JOURNALRECORD, [](std::int16_t, win::WPARAM, win::LPARAM) { return 9; });
    const win::HHOOK first = Install(1, win::WH_JOURNALRECORD);
    const win::HHOOK gone = Install(2, win::WH_JOURNALRECORD);
    win::UnhookWindowsHookEx(gone);

    EXPECT_EQ(win::CallNextHookEx(0, win::HC_ACTION, 0, 0), 0);
    EXPECT_EQ(win::CallNextHookEx(gone, win::HC_ACTION, 0, 0), 0);
    // Nothing follows the oldest hook. A result of 9 would mean that it had been called by its own
    // handle.
    EXPECT_EQ(win::CallNextHookEx(last, win::HC_ACTION, 0, 0), 0);
    EXPECT_THAT(Order(), IsEmpty());
    // Outside any chain run, the hook after a given one is still reached.
    EXPECT_EQ(win::CallNextHookEx(first, win::HC_ACTION, 0, 0), 9);
    EXPECT_THAT(Order(), ElementsAre(0));
}

TEST_F(HookChainTest, HookThatUnhooksItselfStillPassesTheCallOn)
{
    Install(0, win::WH_JOURNALRECORD);
    Install(1, win::WH_JOURNALRECORD, [&](std::int16_t code, win::WPARAM wParam, win::LPARAM lParam) {
        // The hook leaves the chain while its procedure is still running. The handle is refused a
        // second time at once, yet CallNextHookEx must still find slot 0 from it, or the rest of
        // the chain would be lost.
        EXPECT_EQ(win::UnhookWindowsHookEx(Handle(1)), win::TRUE);
        EXPECT_EQ(win::UnhookWindowsHookEx(Handle(1)), win::FALSE);
        return win::CallNextHookEx(Handle(1), code, wParam, lParam);
    });
    Install(2, win::WH_JOURNALRECORD);

    win::RecordInputEvent(Move(1, 1));
    EXPECT_THAT(Order(), ElementsAre(2, 1, 0));
    ClearCalls();
    win::RecordInputEvent(Move(1, 1));
    EXPECT_THAT(Order(), ElementsAre(2, 0));
    EXPECT_EQ(win::UnhookWindowsHookEx(Handle(1)), win::FALSE);
}

TEST_F(HookChainTest, HookUnhookedDuringARunIsNotCalledInThatRun)
{
    Install(0, win::WH_JOURNALRECORD);
    Install(1, win::WH_JOURNALRECORD);
    Install(2, win::WH_JOURNALRECORD, [&](std::int16_t code, win::WPARAM wParam, win::LPARAM lParam) {
        // Slot 2 is the newest and runs first, so slot 1 is removed before its turn; passing on
        // must then skip to slot 0.
        win::UnhookWindowsHookEx(Handle(1));
        return win::CallNextHookEx(Handle(2), code, wParam, lParam);
    });

    win::RecordInputEvent(Move(1, 1));
    EXPECT_THAT(Order(), ElementsAre(2, 0));
}

TEST_F(HookChainTest, HookInstalledDuringARunJoinsFromTheNextRun)
{
    bool installed = false;
    Install(0, win::WH_JOURNALRECORD, [&](std::int16_t code, win::WPARAM wParam, win::LPARAM lParam) {
        // The flag limits this to one install; without it the second run would add slot 1 again.
        // As the newer hook, slot 1 goes ahead of slot 0 in that run.
        if (!installed) {
            installed = true;
            Install(1, win::WH_JOURNALRECORD);
        }
        return win::CallNextHookEx(Handle(0), code, wParam, lParam);
    });

    win::RecordInputEvent(Move(1, 1));
    EXPECT_THAT(Order(), ElementsAre(0));
    ClearCalls();
    win::RecordInputEvent(Move(1, 1));
    EXPECT_THAT(Order(), ElementsAre(1, 0));
}

TEST_F(HookChainTest, ProcedureInstalledTwicePassingItsNewestHandleDoesNotLoop)
{
    // Both copies pass on the newest handle, as a library keeping only its last handle does.
    const Body passOnNewest = [&](std::int16_t code, win::WPARAM wParam, win::LPARAM lParam) {
        return win::CallNextHookEx(Handle(0), code, wParam, lParam);
    };
    Install(1, win::WH_JOURNALRECORD, [](std::int16_t, win::WPARAM, win::LPARAM) { return 3; });
    Install(0, win::WH_JOURNALRECORD, passOnNewest);
    // Handle(0) now gives the second install for both copies. The newer copy passes it on and
    // reaches the older one, which passes on the same handle. Looking up only what follows that
    // handle would call the older copy again and again; the run has to move on to slot 1, which
    // ends it with 3.
    Install(0, win::WH_JOURNALRECORD, passOnNewest);

    EXPECT_EQ(win::CallHookChain(win::WH_JOURNALRECORD, win::HC_ACTION, 0, 0), 3);
    EXPECT_THAT(Order(), ElementsAre(0, 0, 1));
}

TEST_F(HookChainTest, HookMayRunAChainAgainFromInside)
{
    int depth = 0;
    Install(0, win::WH_JOURNALRECORD);
    Install(1, win::WH_JOURNALRECORD, [&](std::int16_t code, win::WPARAM wParam, win::LPARAM lParam) {
        // Only the first entry starts the inner run, otherwise each run would start another. The
        // inner run goes through slots 1 and 0 before the outer one continues to slot 0, which
        // gives 1, 1, 0, 0. Call 1 is thus the inner slot 1 with the system-modal code, and call 3
        // the outer slot 0 with HC_ACTION.
        if (depth++ == 0)
            win::RecordJournalCode(win::HC_SYSMODALON);
        return win::CallNextHookEx(Handle(1), code, wParam, lParam);
    });

    win::RecordInputEvent(Move(1, 1));
    EXPECT_THAT(Order(), ElementsAre(1, 1, 0, 0));
    EXPECT_EQ(Calls()[1].code, win::HC_SYSMODALON);
    EXPECT_EQ(Calls()[3].code, win::HC_ACTION);
}

// One input given to the simulated host, with the two parameter words its record should hold.
struct Injection {
    const char* name;
    win::UINT message;
    int x;
    int y;
    win::UINT paramL;
    win::UINT paramH;
};

TEST_F(HookChainTest, SimHostInputReachesTheJournalChainAsAnEventRecord)
{
    // Coordinates keep their low 16 bits: -1 becomes 0xFFFF, 70000 becomes 70000 - 65536 = 4464,
    // and 65536 becomes 0.
    const Injection cases[] = {
        {"move", win::WM_MOUSEMOVE, 631, 471, 631, 471},
        {"button down", win::WM_LBUTTONDOWN, 639, 479, 639, 479},
        {"negative coordinates as words", win::WM_MOUSEMOVE, -1, -2, 0xFFFF, 0xFFFE},
        {"beyond a word", win::WM_MOUSEMOVE, 70000, 65536, 70000 & 0xFFFF, 0},
    };
    std::vector<win::EVENTMSG> seen;
    Install(0, win::WH_JOURNALRECORD, [&](std::int16_t, win::WPARAM, win::LPARAM lParam) {
        seen.push_back(*reinterpret_cast<const win::EVENTMSG*>(lParam));
        return 0;
    });
    win::DWORD tick = 1000;
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        seen.clear();
        // A new tick for each row, 1001 to 1004, so a time left over from an earlier row would not
        // match.
        m_host.SetTickCount(++tick);
        if (row.message == win::WM_MOUSEMOVE)
            m_host.InjectMouseMove(row.x, row.y);
        else
            m_host.InjectInput(row.message, row.x, row.y);
        // Stops the test here if no record came, since the checks below read seen[0].
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].message, row.message);
        EXPECT_EQ(seen[0].paramL, row.paramL);
        EXPECT_EQ(seen[0].paramH, row.paramH);
        EXPECT_EQ(seen[0].time, tick);
    }
}

} // namespace
} // namespace hooktest
