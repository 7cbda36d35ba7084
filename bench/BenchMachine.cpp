/*
 * Puts a DOS namespace and a host in place for the whole process, with the process id in the
 * folder's name to keep parallel runs apart.
 */
#include "bench/BenchMachine.h"

#include "platform/dos/DosNamespace.h"
#include "platform/host/Host.h"

#include <memory>

#include <unistd.h>

BenchMachine::BenchMachine(const std::string& name, const std::function<void(const std::filesystem::path& driveC)>& fill)
    : m_prefix(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid())))
{
    std::filesystem::create_directories(m_prefix / "drive_c");
    fill(m_prefix / "drive_c");
    dos::DosNamespace::SetCurrent(std::make_unique<dos::DosNamespace>(m_prefix));
    host::Host::Install(&m_machine);
}

BenchMachine::~BenchMachine()
{
    // Uninstalled while m_machine still lives: members are destroyed after this body.
    host::Host::Install(nullptr);
    dos::DosNamespace::SetCurrent(nullptr);
    std::filesystem::remove_all(m_prefix);
}
