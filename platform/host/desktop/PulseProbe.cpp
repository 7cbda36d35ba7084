/*
 * Judges from environment variables, configuration files and socket paths alone whether a sound
 * server could be reached, without opening a connection. ServerMayAnswer asks from the most
 * explicit source to the least, and the first that settles the matter ends the search. The helpers
 * turn an unset variable, a missing file or an unreadable folder into an empty or negative answer,
 * so none of these is an error.
 */
#include "platform/host/desktop/PulseProbe.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace host {

namespace {

bool Exists(const std::filesystem::path& path)
{
    std::error_code error;
    return std::filesystem::exists(path, error);
}

// Unset and empty both come back as "", so callers treat a variable set to nothing as not set.
std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    // For " yes \r" first is 1 and the last kept index is 3, so 3 - 1 + 1 = 3 characters remain:
    // "yes".
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// True when a client configuration file names a server or asks for the TCP or display fallbacks.
bool ConfigNamesServer(const std::filesystem::path& path)
{
    std::ifstream file(path);
    std::string line;
    // A file that cannot be opened fails the first read and so names no server.
    while (std::getline(file, line)) {
        const auto equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        const std::string key = Trimmed(line.substr(0, equals));
        const std::string value = Trimmed(line.substr(equals + 1));
        if (key == "default-server" && !value.empty())
            return true;
        if ((key == "auto-connect-localhost" || key == "auto-connect-display")
            && (value == "yes" || value == "true" || value == "on" || value == "1"))
            return true;
    }
    return false;
}

bool ClientConfigNamesServer()
{
    const std::string explicitConfig = Environment("PULSE_CLIENTCONFIG");
    // An explicit file replaces the whole list below.
    if (!explicitConfig.empty())
        return ConfigNamesServer(explicitConfig);
    std::vector<std::filesystem::path> files{"/etc/pulse/client.conf"};
    std::error_code error;
    // With the error code given, a missing folder yields an empty range instead of an exception.
    for (const auto& dropIn : std::filesystem::directory_iterator("/etc/pulse/client.conf.d", error))
        if (dropIn.path().extension() == ".conf")
            files.push_back(dropIn.path());
    const std::string configHome = Environment("XDG_CONFIG_HOME");
    const std::string home = Environment("HOME");
    if (!configHome.empty())
        files.push_back(std::filesystem::path(configHome) / "pulse/client.conf");
    if (!home.empty()) {
        files.push_back(std::filesystem::path(home) / ".config/pulse/client.conf");
        files.push_back(std::filesystem::path(home) / ".pulse/client.conf");
    }
    return std::any_of(files.begin(), files.end(), ConfigNamesServer);
}

} // namespace

bool PulseProbe::ServerMayAnswer()
{
    if (!Environment("PULSE_SERVER").empty() || ClientConfigNamesServer())
        return true;
    if (Exists("/var/run/pulse/native"))
        return true;
    const std::string runtimePath = Environment("PULSE_RUNTIME_PATH");
    // Once set, this folder decides alone, even when its socket is missing.
    if (!runtimePath.empty())
        return Exists(std::filesystem::path(runtimePath) / "native");
    const std::string runtimeDir = Environment("XDG_RUNTIME_DIR");
    if (!runtimeDir.empty())
        return Exists(std::filesystem::path(runtimeDir) / "pulse/native");
    // Without a runtime folder libpulse looks under HOME in a place named after the machine id;
    // rather than re-create that rule, the question is left to libpulse.
    return true;
}

} // namespace host
