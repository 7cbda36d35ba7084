#pragma once
// System-wide hook chains for WH_JOURNALRECORD and WH_GETMESSAGE. The newest hook runs first;
// each passes the call on with CallNextHookEx. Hooks may unhook themselves or be installed while
// a chain runs, and a procedure may be entered from another thread.
#include "platform/types/WinTypes.h"

namespace win {

// 0 when the host refuses the kind, the kind is not one of the two chains, or proc is null.
// Every hook is system-wide: the layer has one task, so hTask is not consulted.
HHOOK SetWindowsHookEx(int idHook, HOOKPROC proc, HINSTANCE hInstance, HTASK hTask);
// FALSE for a handle that is not installed (never was, or already unhooked).
BOOL UnhookWindowsHookEx(HHOOK hook);
// Calls the next hook after the given one in its chain; 0 at the end or for an unknown handle.
LRESULT CallNextHookEx(HHOOK hook, std::int16_t code, WPARAM wParam, LPARAM lParam);

// Runs a whole chain from its newest hook; 0 when the chain is empty.
LRESULT CallHookChain(int idHook, std::int16_t code, WPARAM wParam, LPARAM lParam);
// The hosts' entry for every input event: the journal-record chain with HC_ACTION.
void RecordInputEvent(const EVENTMSG& event);
// Sends a code without an event (HC_SYSMODALON, HC_SYSMODALOFF) through the journal-record chain.
void RecordJournalCode(std::int16_t code);

} // namespace win
