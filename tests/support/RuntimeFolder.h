#pragma once
// A private runtime folder (mode 0700) for the programs a test starts. A server a program
// started in the background (the Program Manager stand-in the bar asks) outlives the program;
// when the folder goes, every other process serving a socket in it is ended.
#include <sys/types.h>

#include <filesystem>
#include <optional>

namespace testsupport {

class RuntimeFolder {
public:
    explicit RuntimeFolder(std::filesystem::path path);
    ~RuntimeFolder();
    RuntimeFolder(const RuntimeFolder&) = delete;
    RuntimeFolder& operator=(const RuntimeFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// The pid of the process serving the socket, asked of the socket itself; nullopt when none.
std::optional<pid_t> ServerPid(const std::filesystem::path& socket);

} // namespace testsupport
