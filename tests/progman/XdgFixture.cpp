/*
 * Gives each test its own XDG folders: SetUp lets the base machine set up first, creates the
 * folders and then points the environment at them, with the settings held in m_env until TearDown.
 * Tests then fill the folders through WriteEntry, which goes through WriteFile and so may name
 * subfolders that do not exist yet.
 */
#include "tests/progman/XdgFixture.h"

#include <algorithm>
#include <fstream>

namespace progmantest {

void XdgFixture::SetUp()
{
    SimMachine::SetUp();
    for (const auto& folder : {Home(), DataHome(), DataDir(1), DataDir(2), ConfigHome()})
        std::filesystem::create_directories(folder);
    // The relative entry between the two data dirs is one a reader must skip, as the XDG base
    // directory rules demand.
    const auto set = [this](const char* name, const std::string& value) {
        m_env.push_back(std::make_unique<testsupport::ScopedEnv>(name, value));
    };
    set("HOME", Home().string());
    set("XDG_DATA_HOME", DataHome().string());
    set("XDG_DATA_DIRS", DataDir(1).string() + ":relative/ignored:" + DataDir(2).string());
    set("XDG_CONFIG_HOME", ConfigHome().string());
    set("XDG_CONFIG_DIRS", (Root() / "etc-xdg").string());
}

void XdgFixture::TearDown()
{
    // Popping from the back undoes the settings in reverse order, before the base machine is torn
    // down.
    while (!m_env.empty())
        m_env.pop_back();
    SimMachine::TearDown();
}

std::filesystem::path XdgFixture::WriteFile(const std::filesystem::path& path, const std::string& bytes) const
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

std::filesystem::path XdgFixture::WriteEntry(const std::filesystem::path& dataDir, const std::string& relative,
                                             const std::string& text) const
{
    return WriteFile(dataDir / "applications" / relative, text);
}

std::string XdgFixture::Entry(const std::string& name, const std::string& extraLines)
{
    return "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=/bin/true %U\n" + extraLines;
}

std::string XdgFixture::OnDriveZ(const std::filesystem::path& path)
{
    // For example /tmp/a.png becomes Z:\tmp\a.png.
    std::string text = "Z:" + path.string();
    std::replace(text.begin(), text.end(), '/', '\\');
    return text;
}

} // namespace progmantest
