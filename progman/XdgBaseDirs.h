#pragma once
// The XDG base folders for data and configuration, read from the environment each time one is
// made (GLib keeps its own copy from the first call, which a long-running server must not).
#include <filesystem>
#include <vector>

namespace progman {

class XdgBaseDirs {
public:
    // $XDG_DATA_HOME (default ~/.local/share), $XDG_DATA_DIRS (default /usr/local/share:/usr/share),
    // $XDG_CONFIG_HOME (default ~/.config), $XDG_CONFIG_DIRS (default /etc/xdg). Relative
    // entries are ignored, as the rules require.
    static XdgBaseDirs FromEnvironment();

    const std::filesystem::path& DataHome() const { return m_dataHome; }
    // The data folders by priority: the data home first, then the data dirs.
    std::vector<std::filesystem::path> DataSearchPath() const;
    const std::filesystem::path& ConfigHome() const { return m_configHome; }
    const std::vector<std::filesystem::path>& ConfigDirs() const { return m_configDirs; }
    const std::filesystem::path& Home() const { return m_home; }

private:
    std::filesystem::path m_home;
    std::filesystem::path m_dataHome;
    std::vector<std::filesystem::path> m_dataDirs;
    std::filesystem::path m_configHome;
    std::vector<std::filesystem::path> m_configDirs;
};

} // namespace progman
