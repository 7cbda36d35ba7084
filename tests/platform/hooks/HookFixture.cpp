/*
 * Turns four numbered slots into plain hook procedures that can run a test's lambda. The
 * procedures get no context argument, so handles, bodies and the call log are globals, shared by
 * the tests and emptied in TearDown. Install fills a slot, and SlotProc logs each call and runs
 * its body or passes it on.
 */
#include "tests/platform/hooks/HookFixture.h"

namespace hooktest {

namespace {

std::array<win::HHOOK, 4> g_handles{};
std::array<Body, 4> g_bodies;
std::vector<HookCall> g_calls;
// Every handle installed, for TearDown: a slot may be installed more than once.
std::vector<win::HHOOK> g_installed;

template <int N>
win::LRESULT SlotProc(std::int16_t code, win::WPARAM wParam, win::LPARAM lParam)
{
    // Logged on entry, before the body, so nested runs appear in the order they were entered.
    g_calls.push_back({N, code, lParam});
    // A copy: the body may reinstall its own slot.
    const Body body = g_bodies[N];
    return body ? body(code, wParam, lParam) : win::CallNextHookEx(g_handles[N], code, wParam, lParam);
}

constexpr std::array<win::HOOKPROC, 4> kProcs{SlotProc<0>, SlotProc<1>, SlotProc<2>, SlotProc<3>};

} // namespace

void HookFixture::TearDown()
{
    // Handles that are 0 or already removed are simply refused, so the list needs no pruning.
    for (const win::HHOOK handle : g_installed)
        win::UnhookWindowsHookEx(handle);
    g_installed.clear();
    g_handles = {};
    g_bodies = {};
    g_calls.clear();
    SimMachine::TearDown();
}

win::HHOOK HookFixture::Install(int slot, int idHook, Body body)
{
    // The slot must be 0 to 3. Reinstalling replaces the body for earlier installs of that slot
    // too.
    g_bodies[slot] = std::move(body);
    g_handles[slot] = win::SetWindowsHookEx(idHook, kProcs[slot], 0, 0);
    g_installed.push_back(g_handles[slot]);
    return g_handles[slot];
}

win::HHOOK HookFixture::Handle(int slot) const
{
    return g_handles[slot];
}

std::vector<int> HookFixture::Order() const
{
    std::vector<int> order;
    for (const auto& call : g_calls)
        order.push_back(call.slot);
    return order;
}

const std::vector<HookCall>& HookFixture::Calls() const
{
    return g_calls;
}

void HookFixture::ClearCalls()
{
    g_calls.clear();
}

} // namespace hooktest
