#pragma once
// Test fixture: a new prefix in a temporary folder as the DOS namespace, a runtime folder of its
// own (so no socket or lock of a real session is reached), and a sim host installed as the
// machine, all dropped again after each test.
#include "platform/host/sim/SimHost.h"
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
    host::SimHost m_host;

private:
    std::optional<std::string> m_runtimeDir;
};

} // namespace testsupport
