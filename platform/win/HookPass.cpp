#include "platform/win/HookPass.h"

namespace win {

namespace {

// Each thread's innermost frame: per thread by nature, and only ever pointing into that
// thread's own stack while a pass runs.
thread_local HookPass* t_innermost = nullptr;

} // namespace

HookPass::HookPass(int slot, HHOOK handle)
    : m_slot(slot)
    , m_handle(handle)
    , m_outer(t_innermost)
{
    t_innermost = this;
}

HookPass::~HookPass() { t_innermost = m_outer; }

bool HookPass::Entered(int slot, HHOOK handle)
{
    for (const HookPass* frame = t_innermost; frame; frame = frame->m_outer) {
        if (frame->m_slot != slot)
            continue;
        if (frame->m_handle == 0)
            return false;
        if (frame->m_handle == handle)
            return true;
    }
    return false;
}

} // namespace win
