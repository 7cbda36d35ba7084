#pragma once
// A benchmark's machine: a prefix of its own in the temporary folder, filled by the benchmark
// before it becomes the DOS namespace, and the sim host; both dropped again at the end.
#include "platform/host/sim/SimHost.h"

#include <filesystem>
#include <functional>
#include <string>

class BenchMachine {
public:
    BenchMachine(const std::string& name, const std::function<void(const std::filesystem::path& driveC)>& fill);
    ~BenchMachine();

private:
    std::filesystem::path m_prefix;
    host::SimHost m_machine;
};
