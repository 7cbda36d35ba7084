#pragma once
// A benchmark's machine: a prefix of its own in the temporary folder, filled by the benchmark
// before the platform context is made over it with the sim host; both dropped again at the end.
#include "platform/context/PlatformContext.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

class BenchMachine {
public:
    BenchMachine(const std::string& name, const std::function<void(const std::filesystem::path& driveC)>& fill);
    ~BenchMachine();

private:
    std::filesystem::path m_prefix;
    std::optional<platform::PlatformContext> m_context;
};
