/*
 * Calls GetWindowsDirectory with buffer sizes around the exact fit and checks both the result and
 * the bytes written.
 */
#include "platform/win/Kernel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(WindowsDirectoryTest, CopiesWhenItFitsElseReportsTheSizeNeeded)
{
    struct Case {
        win::UINT size;
        win::UINT result;
        std::string buffer; // what the 16-byte buffer holds afterwards; '#' is untouched
    };
    // The path has 10 characters and needs 11 bytes with its NUL. Size 10 therefore returns 11 and
    // writes nothing, while size 11 returns 10, the length without the NUL, and leaves the last
    // five bytes alone.
    const Case cases[] = {
        {0, 11, std::string(16, '#')},
        {1, 11, std::string(16, '#')},
        {10, 11, std::string(16, '#')},
        {11, 10, std::string("C:\\WINDOWS\0#####", 16)},
        {16, 10, std::string("C:\\WINDOWS\0#####", 16)},
    };
    for (const auto& c : cases) {
        char buffer[16];
        std::memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(win::GetWindowsDirectory(buffer, c.size), c.result) << "size " << c.size;
        EXPECT_EQ(std::string(buffer, sizeof buffer), c.buffer) << "size " << c.size;
    }
    EXPECT_EQ(win::GetWindowsDirectory(nullptr, 0), 11);
}

} // namespace
