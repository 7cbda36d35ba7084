/*
 * Implements the fixture's helpers, with the current directory saved on construction and restored
 * on destruction.
 */
#include "tests/platform/dos/PrefixFixture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dostest {

PrefixFixture::PrefixFixture()
    : m_savedCwd(std::filesystem::current_path())
{
}

PrefixFixture::~PrefixFixture()
{
    // The error_code overload keeps a failure from throwing out of the destructor. This body runs
    // before m_dir is destroyed, so the process has left the temporary folder by then.
    std::error_code ec;
    std::filesystem::current_path(m_savedCwd, ec);
}

std::unique_ptr<dos::DosNamespace> PrefixFixture::MakeNamespace(const std::string& prefix) const
{
    return std::make_unique<dos::DosNamespace>(m_dir.Path() / prefix);
}

std::filesystem::path PrefixFixture::Touch(const std::filesystem::path& relative) const
{
    return m_dir.Write(relative, "");
}

void PrefixFixture::AgeFolder(const std::filesystem::path& folder)
{
    timespec times[2]{};
    clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= 3600;
    // utimensat takes access time first and modification time second; both are set alike.
    times[1] = times[0];
    ASSERT_EQ(::utimensat(AT_FDCWD, folder.c_str(), times, 0), 0) << folder;
}

void PrefixFixture::ChangeDirectory(const std::filesystem::path& folder)
{
    std::filesystem::current_path(folder);
}

} // namespace dostest
