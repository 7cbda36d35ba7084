#pragma once
// Test fixture: a new prefix in a temporary folder as the DOS namespace, and a sim host
// installed as the machine, both dropped again after each test.
#include "platform/host/sim/SimHost.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace testsupport {

class SimMachine : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Host folder of C:\WINDOWS in this prefix.
    std::filesystem::path WindowsDir() const;

    TempDir m_dir;
    host::SimHost m_host;
};

} // namespace testsupport
