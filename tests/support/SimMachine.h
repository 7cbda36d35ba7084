#pragma once
// Test fixture: a new prefix in a temporary folder, a runtime folder of its own (so no socket or
// lock of a real session is reached), a platform context over them with the sim host as the
// machine reporting to the layer's events, and a fresh program state, all made for each test and
// dropped again after it.
#include "core/ProgramState.h"
#include "platform/context/PlatformContext.h"
#include "platform/host/sim/SimHost.h"
#include "platform/win/LayerEvents.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace testsupport {

class SimMachine : public ::testing::Test {
protected:
    SimMachine();
    ~SimMachine() override;

    // Host folder of C:\WINDOWS in this prefix.
    std::filesystem::path WindowsDir() const;
    // Ends the test's context and makes another over that prefix with that host, for a test of
    // the real desktop host or of another prefix; m_host is gone from then on.
    void RemakeContext(const std::filesystem::path& prefix, const platform::PlatformContext::HostFactory& makeHost);

    TempDir m_dir;
    // XDG_RUNTIME_DIR as it was before the test, set again after it.
    std::optional<std::string> m_runtimeDir;
    std::optional<platform::PlatformContext> m_context;
    host::SimHost& m_host;
    win::LayerEvents& m_layerEvents;
    ProgramState m_state;
};

} // namespace testsupport
