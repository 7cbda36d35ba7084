#pragma once
// A sim machine with up to four recording hook procedures. A hook procedure is a plain function
// pointer, so each slot is its own function that logs the call and runs the slot's body; without
// a body it passes the call on.
#include "platform/win/Hooks.h"
#include "tests/support/SimMachine.h"

#include <array>
#include <functional>
#include <vector>

namespace hooktest {

using Body = std::function<win::LRESULT(std::int16_t code, win::WPARAM wParam, win::LPARAM lParam)>;

struct HookCall {
    int slot;
    std::int16_t code;
    win::LPARAM lParam;
};

class HookFixture : public testsupport::SimMachine {
protected:
    static constexpr int kSlots = 4;

    void TearDown() override;

    // Installs the slot's procedure into a chain (again, if asked twice); its newest handle, 0 on failure.
    win::HHOOK Install(int slot, int idHook, Body body = nullptr);
    win::HHOOK Handle(int slot) const;
    // The slots called so far, in order.
    std::vector<int> Order() const;
    const std::vector<HookCall>& Calls() const;
    void ClearCalls();
};

} // namespace hooktest
