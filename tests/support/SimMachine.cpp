#include "tests/support/SimMachine.h"

#include "platform/dos/DosNamespace.h"

namespace testsupport {

void SimMachine::SetUp()
{
    dos::DosNamespace::SetCurrent(std::make_unique<dos::DosNamespace>(m_dir.Path() / "prefix"));
    host::Host::Install(&m_host);
}

void SimMachine::TearDown()
{
    host::Host::Install(nullptr);
    dos::DosNamespace::SetCurrent(nullptr);
}

std::filesystem::path SimMachine::WindowsDir() const
{
    return m_dir.Path() / "prefix" / "drive_c" / "WINDOWS";
}

} // namespace testsupport
