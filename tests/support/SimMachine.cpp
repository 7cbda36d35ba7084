/*
 * Swaps the process-wide host, DOS namespace and runtime folder for test ones, and undoes this
 * after each test.
 */
#include "tests/support/SimMachine.h"

#include "platform/dos/DosNamespace.h"

#include <cstdlib>

namespace testsupport {

void SimMachine::SetUp()
{
    // Stays empty when the variable was unset, so TearDown removes it instead of setting an empty
    // value.
    if (const char* old = std::getenv("XDG_RUNTIME_DIR"))
        m_runtimeDir = old;
    const auto runtime = m_dir.Path() / "run";
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    dos::DosNamespace::SetCurrent(std::make_unique<dos::DosNamespace>(m_dir.Path() / "prefix"));
    m_host.SetEvents(&m_layerEvents);
    host::Host::Install(&m_host);
}

void SimMachine::TearDown()
{
    // The installed pointer refers to a member, so it is cleared before the fixture is destroyed.
    host::Host::Install(nullptr);
    dos::DosNamespace::SetCurrent(nullptr);
    if (m_runtimeDir)
        setenv("XDG_RUNTIME_DIR", m_runtimeDir->c_str(), 1);
    else
        unsetenv("XDG_RUNTIME_DIR");
}

std::filesystem::path SimMachine::WindowsDir() const
{
    return m_dir.Path() / "prefix" / "drive_c" / "WINDOWS";
}

} // namespace testsupport
