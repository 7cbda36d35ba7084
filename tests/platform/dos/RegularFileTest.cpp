// Opening a user-named file as a regular file only, and reading it whole within a bound.
#include "platform/dos/RegularFile.h"
#include "tests/support/TempDir.h"
#include "tests/support/UnwrittenFifo.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace std::chrono_literals;
using dos::RegularFile;

TEST(RegularFile, OpensRegularFilesOnlyAndNeverWaitsForAWriter)
{
    testsupport::TempDir dir;
    const auto file = dir.Write("PLAIN.TXT", "twelve bytes");
    const testsupport::UnwrittenFifo fifo(dir.Path() / "PIPE.TXT");
    RegularFile plain = RegularFile::Open(file);
    ASSERT_TRUE(plain.IsOpen());
    // Both reads share one position: after the first 6 of the 12 bytes, ReadAll returns only the
    // remaining 6.
    EXPECT_EQ(plain.ReadSome(6), "twelve");
    EXPECT_EQ(plain.ReadAll(100), " bytes");

    // A plain open of a FIFO for reading blocks until a writer comes, while /dev/zero opens at
    // once but never reaches an end.
    const std::pair<const char*, std::filesystem::path> refused[] = {
        {"missing", dir.Path() / "GONE.TXT"}, {"folder", dir.Path()}, {"FIFO", dir.Path() / "PIPE.TXT"},
        {"device", "/dev/zero"}, {"empty name", ""},
    };
    for (const auto& [name, path] : refused) {
        EXPECT_FALSE(RegularFile::Open(path).IsOpen()) << name;
        EXPECT_EQ(RegularFile::ReadWithin(path, 1 << 20, 1s), std::nullopt) << name;
    }
    // Asked last, once both ways of opening have tried the FIFO.
    EXPECT_FALSE(fifo.FreedAReader()) << "an open waited on the FIFO";
}

TEST(RegularFile, ReadsWithinItsBoundOfBytes)
{
    testsupport::TempDir dir;
    const auto file = dir.Write("DATA.BIN", std::string(100000, 'x'));
    // The bound is inclusive: 100000 bytes fit a bound of 100000, while 99999 gives no value at
    // all instead of a shortened text.
    EXPECT_EQ(RegularFile::ReadWithin(file, 100000, 5s), std::string(100000, 'x'));
    EXPECT_EQ(RegularFile::ReadWithin(file, 99999, 5s), std::nullopt) << "one byte more than allowed";
    RegularFile opened = RegularFile::Open(file);
    // ReadAll on an open file refuses in the same way, with 100000 bytes against 65536.
    EXPECT_EQ(opened.ReadAll(65536), std::nullopt);
}

} // namespace
