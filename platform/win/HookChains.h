#pragma once
// The two system-wide hook chains (WH_JOURNALRECORD and WH_GETMESSAGE), newest hook first.
// Hooks may unhook themselves or be installed while a chain runs, and a procedure may be entered
// from another thread.
#include "platform/types/WinTypes.h"

#include <array>
#include <cstddef>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace win {

class HookChains {
public:
    static constexpr int kChainCount = 2;

    // The chain slot of a hook kind; -1 for a kind without a chain.
    static int SlotOf(int idHook);

    // 0 when the handles have run out or memory has.
    HHOOK Add(int slot, HOOKPROC proc);
    bool Remove(HHOOK hook);
    // Runs the chain from its newest hook (CallHookChain marks the pass) or from after `hook`.
    LRESULT CallFirst(int slot, std::int16_t code, WPARAM wParam, LPARAM lParam);
    LRESULT CallNext(HHOOK hook, std::int16_t code, WPARAM wParam, LPARAM lParam);

private:
    struct HookEntry {
        HHOOK handle;
        HOOKPROC proc;
        // Unhooked entries stay in place while any chain runs, so that a running procedure
        // (perhaps the one unhooked) can still pass the call on from its position.
        bool live;
    };
    struct Picked {
        int slot;
        HHOOK handle;
        HOOKPROC proc;
    };

    // The first live hook from `index` on that this thread's pass has not entered; counted as
    // running until Run ends. Called with the mutex held.
    std::optional<Picked> PickFrom(int slot, std::size_t index);
    LRESULT Run(const Picked& picked, std::int16_t code, WPARAM wParam, LPARAM lParam);
    // The chain slot and position of an installed (live) or unhooked-but-kept hook.
    std::optional<std::pair<int, std::size_t>> Find(HHOOK hook) const;
    void Compact();

    std::mutex m_mutex;
    std::array<std::vector<HookEntry>, kChainCount> m_chains;
    HHOOK m_nextHandle = 1;
    // Procedures running on any thread; unhooked entries are dropped only when none runs.
    int m_running = 0;
};

} // namespace win
