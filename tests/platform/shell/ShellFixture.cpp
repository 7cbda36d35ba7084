/*
 * Turns paths relative to drive C: into host paths below the test's temporary folder and writes
 * files and scripts there. ScriptC and PathFolder give their scripts mode 0755, since a test that
 * starts a program needs the execute bits.
 */
#include "tests/platform/shell/ShellFixture.h"

namespace shelltest {

std::filesystem::path ShellFixture::OnC(const std::string& relative) const
{
    return m_dir.Path() / "prefix" / "drive_c" / relative;
}

std::filesystem::path ShellFixture::WriteC(const std::string& relative, const std::string& bytes,
                                           std::filesystem::perms mode)
{
    const auto path = m_dir.Write(std::filesystem::path("prefix/drive_c") / relative, bytes);
    // Set after writing, so that the process's umask has no say in the final mode.
    std::filesystem::permissions(path, mode);
    return path;
}

std::filesystem::path ShellFixture::ScriptC(const std::string& relative)
{
    return WriteC(relative, Script(), std::filesystem::perms(0755));
}

std::filesystem::path ShellFixture::PathFolder(const std::vector<std::string>& scripts)
{
    // The folder is the same on every call, so a second call within a test adds to the scripts of
    // the first.
    const auto folder = m_dir.Path() / "path-bin";
    std::filesystem::create_directories(folder);
    for (const std::string& name : scripts) {
        const auto path = m_dir.Write(std::filesystem::path("path-bin") / name, Script());
        std::filesystem::permissions(path, std::filesystem::perms(0755));
    }
    return folder;
}

} // namespace shelltest
