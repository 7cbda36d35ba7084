#pragma once
// The processes that run on a Windows-runner prefix, known by the WINEPREFIX in their environment:
// the runner's set-up, its server and the savers it runs.
#include <filesystem>
#include <string>
#include <vector>

#include <sys/types.h>

namespace testsupport {

std::vector<pid_t> RunnerProcesses(const std::filesystem::path& prefix);
// Ends the runner's server on the prefix (`wineserver` beside `runner`), and with it every
// program the runner runs there; `environment` is the one they run with (the runner finds its
// server through TMPDIR among others), the output goes to `log`.
void EndRunner(const std::filesystem::path& runner, const std::filesystem::path& prefix,
               std::vector<std::string> environment, const std::filesystem::path& log);

} // namespace testsupport
