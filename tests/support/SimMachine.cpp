#include "tests/support/SimMachine.h"

#include <cstdlib>
#include <memory>

namespace testsupport {

namespace {

// Points XDG_RUNTIME_DIR at a new folder; the value it had before.
std::optional<std::string> UseRuntimeFolder(const std::filesystem::path& runtime)
{
    std::optional<std::string> old;
    if (const char* value = std::getenv("XDG_RUNTIME_DIR"))
        old = value;
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    return old;
}

} // namespace

SimMachine::SimMachine()
    : m_runtimeDir(UseRuntimeFolder(m_dir.Path() / "run"))
    , m_context(std::in_place, m_dir.Path() / "prefix", [] { return std::make_unique<host::SimHost>(); })
    , m_host(static_cast<host::SimHost&>(m_context->Host()))
    , m_layerEvents(m_context->Events())
{
}

SimMachine::~SimMachine()
{
    if (m_runtimeDir)
        setenv("XDG_RUNTIME_DIR", m_runtimeDir->c_str(), 1);
    else
        unsetenv("XDG_RUNTIME_DIR");
}

void SimMachine::RemakeContext(const std::filesystem::path& prefix,
                               const platform::PlatformContext::HostFactory& makeHost)
{
    m_context.reset();
    m_context.emplace(prefix, makeHost);
}

std::filesystem::path SimMachine::WindowsDir() const
{
    return m_dir.Path() / "prefix" / "drive_c" / "WINDOWS";
}

} // namespace testsupport
