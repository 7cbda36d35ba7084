#pragma once
// The processes that run on a Windows-runner prefix, known by the WINEPREFIX in their environment:
// the runner's set-up, its server and the savers it runs.
#include <filesystem>
#include <vector>

#include <sys/types.h>

namespace testsupport {

std::vector<pid_t> RunnerProcesses(const std::filesystem::path& prefix);

} // namespace testsupport
