#include "platform/win/HookChains.h"

#include "platform/win/HookPass.h"

#include <new>

namespace win {

namespace {

// Handles stay positive when read as signed 32-bit numbers, and are never reused.
constexpr HHOOK kLastHandle = 0x7FFFFFFF;

} // namespace

int HookChains::SlotOf(int idHook)
{
    switch (idHook) {
    case WH_JOURNALRECORD: return 0;
    case WH_GETMESSAGE: return 1;
    default: return -1;
    }
}

HHOOK HookChains::Add(int slot, HOOKPROC proc)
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

bool HookChains::Remove(HHOOK hook)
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

LRESULT HookChains::CallFirst(int slot, std::int16_t code, WPARAM wParam, LPARAM lParam)
{
    std::optional<Picked> picked;
    {
        std::lock_guard lock(m_mutex);
        picked = PickFrom(slot, 0);
    }
    return picked ? Run(*picked, code, wParam, lParam) : 0;
}

LRESULT HookChains::CallNext(HHOOK hook, std::int16_t code, WPARAM wParam, LPARAM lParam)
{
    std::optional<Picked> picked;
    {
        std::lock_guard lock(m_mutex);
        if (const auto found = Find(hook))
            picked = PickFrom(found->first, found->second + 1);
    }
    return picked ? Run(*picked, code, wParam, lParam) : 0;
}

std::optional<HookChains::Picked> HookChains::PickFrom(int slot, std::size_t index)
{
    const auto& chain = m_chains[slot];
    for (; index < chain.size(); ++index) {
        if (chain[index].live && !HookPass::Entered(slot, chain[index].handle)) {
            ++m_running;
            return Picked{slot, chain[index].handle, chain[index].proc};
        }
    }
    return std::nullopt;
}

LRESULT HookChains::Run(const Picked& picked, std::int16_t code, WPARAM wParam, LPARAM lParam)
{
    const HookPass frame(picked.slot, picked.handle);
    struct Leave {
        HookChains& chains;
        ~Leave()
        {
            std::lock_guard lock(chains.m_mutex);
            if (--chains.m_running == 0)
                chains.Compact();
        }
    } leave{*this};
    return picked.proc(code, wParam, lParam);
}

std::optional<std::pair<int, std::size_t>> HookChains::Find(HHOOK hook) const
{
    for (int slot = 0; slot < kChainCount; ++slot) {
        const auto& chain = m_chains[slot];
        for (std::size_t i = 0; i < chain.size(); ++i)
            if (chain[i].handle == hook)
                return std::pair{slot, i};
    }
    return std::nullopt;
}

void HookChains::Compact()
{
    for (auto& chain : m_chains)
        std::erase_if(chain, [](const HookEntry& entry) { return !entry.live; });
}

} // namespace win
