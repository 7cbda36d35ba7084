#include "platform/win/Hooks.h"

#include "platform/context/PlatformContext.h"
#include "platform/host/Host.h"
#include "platform/host/WindowSystem.h"
#include "platform/win/HookChains.h"
#include "platform/win/HookPass.h"

namespace win {

namespace {

HookChains& Chains() { return platform::PlatformContext::Current().Hooks(); }

} // namespace

HHOOK SetWindowsHookEx(int idHook, HOOKPROC proc, HINSTANCE hInstance, HTASK hTask)
{
    (void)hInstance;
    (void)hTask;
    const int slot = HookChains::SlotOf(idHook);
    if (slot < 0 || !proc || !platform::PlatformContext::Current().Host().Windows().AcceptsHook(idHook))
        return 0;
    return Chains().Add(slot, proc);
}

BOOL UnhookWindowsHookEx(HHOOK hook)
{
    return Chains().Remove(hook) ? TRUE : FALSE;
}

LRESULT CallNextHookEx(HHOOK hook, std::int16_t code, WPARAM wParam, LPARAM lParam)
{
    return Chains().CallNext(hook, code, wParam, lParam);
}

LRESULT CallHookChain(int idHook, std::int16_t code, WPARAM wParam, LPARAM lParam)
{
    const int slot = HookChains::SlotOf(idHook);
    if (slot < 0)
        return 0;
    const HookPass pass(slot, 0);
    return Chains().CallFirst(slot, code, wParam, lParam);
}

void RecordInputEvent(const EVENTMSG& event)
{
    // Hooks get a copy: a procedure writing through lParam cannot change the host's record.
    EVENTMSG record = event;
    CallHookChain(WH_JOURNALRECORD, HC_ACTION, 0, reinterpret_cast<LPARAM>(&record));
}

void RecordJournalCode(std::int16_t code)
{
    CallHookChain(WH_JOURNALRECORD, code, 0, 0);
}

} // namespace win
