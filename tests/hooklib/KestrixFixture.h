#pragma once
// A sim machine driving the hook library through injected input and the message queue, with an
// optional older hook in either chain that counts what the library passes on to it.
#include "hooklib/Kestrix.h"
#include "tests/support/SimMachine.h"

namespace kestrixtest {

constexpr win::HWND kWindow = 0x3001;

class KestrixFixture : public testsupport::SimMachine {
protected:
    void SetUp() override;
    void TearDown() override;

    // Installs the counting hook; call it before installing the library's hook, so it runs after.
    void InstallCounter(int idHook);
    int CounterCalls() const;
    // Posts a message and drains the queue, as a task retrieving it would.
    void Retrieve(win::HWND hwnd, win::UINT message);
    // Messages that reached kWindow's procedure.
    const std::vector<win::UINT>& WindowMessages() const { return m_windowMessages; }

    std::vector<win::UINT> m_windowMessages;
};

} // namespace kestrixtest
