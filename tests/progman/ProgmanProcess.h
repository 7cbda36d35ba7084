#pragma once
// Runs build/bin/progman as a real process for tests, with this process's environment:
// to its end with its output kept, or in the background until it is stopped.
#include "tests/support/ChildProcess.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace progmantest {

std::filesystem::path ProgmanPath();

struct Finished {
    int exitCode = -1; // -1 when it did not end in time; 128 + the signal that ended it
    std::string out;
    std::string err;
};

// Waits at most 30 s for the program to end.
Finished RunProgman(const std::vector<std::string>& args);

// progman in the background, its output the test's own; null when it did not start.
std::unique_ptr<testsupport::ChildProcess> StartProgman(const std::vector<std::string>& args);

// Whether something accepts connections on the socket, trying for up to the timeout.
bool Answers(const std::filesystem::path& socket, std::chrono::milliseconds timeout);

} // namespace progmantest
