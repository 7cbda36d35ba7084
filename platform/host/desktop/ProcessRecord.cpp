#include "platform/host/desktop/ProcessRecord.h"

#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace host {

namespace {

// The process's start time in clock ticks since boot (the 22nd field of its stat line, after
// the command name, which may hold blanks and parentheses of its own).
std::optional<unsigned long long> StartTime(pid_t process)
{
    std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return std::nullopt;
    const auto nameEnd = line.rfind(')');
    if (nameEnd == std::string::npos)
        return std::nullopt;
    std::istringstream fields(line.substr(nameEnd + 1));
    std::string field;
    for (int i = 3; i < 22 && fields >> field; ++i) {
    }
    unsigned long long start = 0;
    return fields >> start ? std::optional(start) : std::nullopt;
}

} // namespace

bool ProcessRecord::Write(const std::filesystem::path& file, pid_t process)
{
    const auto start = StartTime(process);
    if (!start)
        return false;
    const std::filesystem::path partial = file.string() + ".new";
    {
        std::ofstream out(partial, std::ios::trunc);
        out << process << ' ' << *start << '\n';
        if (!out.flush())
            return false;
    }
    std::error_code error;
    std::filesystem::rename(partial, file, error);
    return !error;
}

std::optional<pid_t> ProcessRecord::Running(const std::filesystem::path& file, const std::filesystem::path& program)
{
    std::ifstream in(file);
    pid_t process = 0;
    unsigned long long start = 0;
    if (!(in >> process >> start) || process <= 0 || StartTime(process) != start)
        return std::nullopt;
    struct stat status {};
    const std::string proc = "/proc/" + std::to_string(process);
    std::error_code error;
    if (::stat(proc.c_str(), &status) != 0 || status.st_uid != ::getuid()
        || std::filesystem::read_symlink(proc + "/exe", error) != std::filesystem::canonical(program, error))
        return std::nullopt;
    return process;
}

} // namespace host
