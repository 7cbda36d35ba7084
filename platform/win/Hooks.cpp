#include "platform/win/Hooks.h"

#include "platform/host/WindowSystem.h"

#include <array>
#include <mutex>
#include <new>
#include <optional>
#include <vector>

namespace win {

namespace {

// Handles stay positive when read as signed 32-bit numbers, and are never reused.
constexpr HHOOK kLastHandle = 0x7FFFFFFF;
constexpr int kChainCount = 2;

int SlotOf(int idHook)
{
    switch (idHook) {
    case WH_JOURNALRECORD: return 0;
    case WH_GETMESSAGE: return 1;
    default: return -1;
    }
}

struct HookEntry {
    HHOOK handle;
    HOOKPROC proc;
    // Unhooked entries stay in place while any chain runs, so that a running procedure
    // (perhaps the one unhooked) can still pass the call on from its position.
    bool live;
};

// One entry per running hook procedure on this thread, plus a marker (handle 0) where a pass
// through a chain begins; kept on the stack, so a pass allocates nothing.
struct Frame {
    int slot;
    HHOOK handle;
    Frame* outer;
};

thread_local Frame* t_innermost = nullptr;

// True when the hook already runs in this thread's innermost pass through its chain: a
// procedure passing on a stale handle (an older copy of itself) then cannot loop.
bool EnteredInPass(int slot, HHOOK handle)
{
    for (const Frame* frame = t_innermost; frame; frame = frame->outer) {
        if (frame->slot != slot)
            continue;
        if (frame->handle == 0)
            return false;
        if (frame->handle == handle)
            return true;
    }
    return false;
}

class HookChains {
public:
    HHOOK Add(int slot, HOOKPROC proc)
    {
        std::lock_guard lock(m_mutex);
        if (m_nextHandle > kLastHandle)
            return 0;
        try {
            auto& chain = m_chains[slot];
            chain.insert(chain.begin(), HookEntry{m_nextHandle, proc, true});
        } catch (const std::bad_alloc&) {
            return 0;
        }
        return m_nextHandle++;
    }

    bool Remove(HHOOK hook)
    {
        std::lock_guard lock(m_mutex);
        const auto found = Find(hook);
        if (!found || !m_chains[found->first][found->second].live)
            return false;
        m_chains[found->first][found->second].live = false;
        if (m_running == 0)
            Compact();
        return true;
    }

    LRESULT CallFirst(int slot, std::int16_t code, WPARAM wParam, LPARAM lParam)
    {
        std::optional<Picked> picked;
        {
            std::lock_guard lock(m_mutex);
            picked = PickFrom(slot, 0);
        }
        return picked ? Run(*picked, code, wParam, lParam) : 0;
    }

    LRESULT CallNext(HHOOK hook, std::int16_t code, WPARAM wParam, LPARAM lParam)
    {
        std::optional<Picked> picked;
        {
            std::lock_guard lock(m_mutex);
            if (const auto found = Find(hook))
                picked = PickFrom(found->first, found->second + 1);
        }
        return picked ? Run(*picked, code, wParam, lParam) : 0;
    }

private:
    struct Picked {
        int slot;
        HHOOK handle;
        HOOKPROC proc;
    };

    // The first live hook from `index` on that this thread's pass has not entered; counted as
    // running until Run ends. Called with the mutex held.
    std::optional<Picked> PickFrom(int slot, std::size_t index)
    {
        const auto& chain = m_chains[slot];
        for (; index < chain.size(); ++index) {
            if (chain[index].live && !EnteredInPass(slot, chain[index].handle)) {
                ++m_running;
                return Picked{slot, chain[index].handle, chain[index].proc};
            }
        }
        return std::nullopt;
    }

    LRESULT Run(const Picked& picked, std::int16_t code, WPARAM wParam, LPARAM lParam)
    {
        Frame frame{picked.slot, picked.handle, t_innermost};
        t_innermost = &frame;
        struct Leave {
            HookChains& chains;
            Frame& frame;
            ~Leave()
            {
                t_innermost = frame.outer;
                std::lock_guard lock(chains.m_mutex);
                if (--chains.m_running == 0)
                    chains.Compact();
            }
        } leave{*this, frame};
        return picked.proc(code, wParam, lParam);
    }

    // The chain slot and position of an installed (live) or unhooked-but-kept hook.
    std::optional<std::pair<int, std::size_t>> Find(HHOOK hook) const
    {
        for (int slot = 0; slot < kChainCount; ++slot) {
            const auto& chain = m_chains[slot];
            for (std::size_t i = 0; i < chain.size(); ++i)
                if (chain[i].handle == hook)
                    return std::pair{slot, i};
        }
        return std::nullopt;
    }

    void Compact()
    {
        for (auto& chain : m_chains)
            std::erase_if(chain, [](const HookEntry& entry) { return !entry.live; });
    }

    std::mutex m_mutex;
    std::array<std::vector<HookEntry>, kChainCount> m_chains;
    HHOOK m_nextHandle = 1;
    // Procedures running on any thread; unhooked entries are dropped only when none runs.
    int m_running = 0;
};

HookChains& Chains()
{
    // Never destroyed: an exit() from inside a library runs static destructors while windows still use it.
    static HookChains& chains = *new HookChains;
    return chains;
}

} // namespace

HHOOK SetWindowsHookEx(int idHook, HOOKPROC proc, HINSTANCE hInstance, HTASK hTask)
{
    (void)hInstance;
    (void)hTask;
    const int slot = SlotOf(idHook);
    if (slot < 0 || !proc || !host::WindowSystem::Current().AcceptsHook(idHook))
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
    const int slot = SlotOf(idHook);
    if (slot < 0)
        return 0;
    Frame pass{slot, 0, t_innermost};
    t_innermost = &pass;
    struct Leave {
        Frame& pass;
        ~Leave() { t_innermost = pass.outer; }
    } leave{pass};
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
