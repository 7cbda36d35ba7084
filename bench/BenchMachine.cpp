/*
 * Fills a temporary folder first and makes the platform context over it afterwards, so the context
 * starts with the benchmark's files already in place.
 */
#include "bench/BenchMachine.h"

#include "platform/host/sim/SimHost.h"

#include <memory>

#include <unistd.h>

BenchMachine::BenchMachine(const std::string& name, const std::function<void(const std::filesystem::path& driveC)>& fill)
    : m_prefix(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid())))
{
    std::filesystem::create_directories(m_prefix / "drive_c");
    fill(m_prefix / "drive_c");
    m_context.emplace(m_prefix, [] { return std::make_unique<host::SimHost>(); });
}

BenchMachine::~BenchMachine()
{
    // The context goes first, while its folder still exists.
    m_context.reset();
    std::filesystem::remove_all(m_prefix);
}
