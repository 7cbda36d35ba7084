#include "tests/support/FakeRunner.h"

#include <fstream>

namespace testsupport {

namespace {

void Write(const std::filesystem::path& path, const char* text)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

} // namespace

FakeRunner::FakeRunner(const std::filesystem::path& folder) : m_folder(folder), m_path("PATH", (folder / "bin").string())
{
    for (const char* program : {"wine", "wineboot", "wineserver"}) {
        Write(m_folder / "bin" / program, "#!/bin/sh\nexit 0\n");
        // A newly written file has no execute bit, and the scripts must be runnable to be found
        // through PATH.
        std::filesystem::permissions(m_folder / "bin" / program, std::filesystem::perms(0755));
    }
    for (const char* module : {"krnl386.exe16", "user.exe16", "gdi.exe16", "mmsystem.dll16"})
        Write(m_folder / "lib/i386-linux-gnu/wine/i386-windows" / module, "MZ");
}

void FakeRunner::MarkPrepared(const std::filesystem::path& prefix)
{
    Write(prefix / "system.reg", "WINE REGISTRY Version 2\n");
    // The relative target resolves beside the link, to drive_c/WINDOWS; drive_c must already
    // exist.
    std::filesystem::create_directory_symlink("WINDOWS", prefix / "drive_c/windows");
}

} // namespace testsupport
