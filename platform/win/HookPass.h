#pragma once
// The passes through the hook chains that run on the calling thread, innermost first: one frame
// per running hook procedure, plus a marker (handle 0) where a pass through a chain begins. The
// frames live on the stack, so a pass allocates nothing.
#include "platform/types/WinTypes.h"

namespace win {

class HookPass {
public:
    // Enters a frame for the slot and handle (0 for a pass's start); the destructor leaves it.
    HookPass(int slot, HHOOK handle);
    ~HookPass();
    HookPass(const HookPass&) = delete;
    HookPass& operator=(const HookPass&) = delete;

    // True when the hook already runs in this thread's innermost pass through its chain: a
    // procedure passing on a stale handle (an older copy of itself) then cannot loop.
    static bool Entered(int slot, HHOOK handle);

private:
    int m_slot;
    HHOOK m_handle;
    HookPass* m_outer;
};

} // namespace win
