#pragma once
// Test fixture: a new prefix in a temporary folder as the DOS namespace, a runtime folder of its
// own (so no socket or lock of a real session is reached), a sim host installed as the machine
// and reporting to the layer's events, and a fresh program state, all dropped again after each
// test.
#include "core/ProgramState.h"
#include "platform/host/sim/SimHost.h"
#include "platform/win/LayerEvents.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace testsupport {

class SimMachine : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Host folder of C:\WINDOWS in this prefix.
    std::filesystem::path WindowsDir() const;

    TempDir m_dir;
    win::LayerEvents m_layerEvents;
    host::SimHost m_host;
    ProgramState m_state;

private:
    std::optional<std::string> m_runtimeDir;
};

} // namespace testsupport
