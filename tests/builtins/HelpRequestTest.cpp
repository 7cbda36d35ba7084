// The viewer's command line and what it makes of the file it names.
#include "builtins/winhelp/HelpRequest.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using winhelp::HelpRequest;

// Feeds argument lists to HelpRequest::FromArguments, with real files in a temporary folder, and
// checks the request that comes out. A good one gives an optional context number, the path as it
// was passed and the parsed file. A refused one gives an error text and an exit code, which tells
// arguments that cannot be used from a file that cannot be read or has no topics. Both tests run
// through tables whose rows hold paths in the folder, so the files are written first.
TEST(HelpRequest, ReadsTheContextAndTheFile)
{
    testsupport::TempDir dir;
    const std::string file = dir.Write("MORVANE.HLP", "[1] Contents\r\n[1004] Bar\r\nText\r\n").string();
    struct Case {
        std::vector<std::string> args;
        std::optional<std::uint32_t> context;
    };
    // The option may stand before or after the file. 4294967295 is the largest 32-bit number and
    // still accepted; without -n the context is empty, not 0.
    const Case cases[] = {
        {{"-n", "1004", file}, 1004},
        {{file, "-n", "1002"}, 1002},
        {{"-n", "4294967295", file}, 4294967295u},
        {{file}, std::nullopt},
        {{"--", file}, std::nullopt},
    };
    for (const auto& c : cases) {
        auto request = HelpRequest::FromArguments(c.args);
        ASSERT_TRUE(request.Ok()) << c.args.front() << ": " << request.Error();
        EXPECT_EQ(request.Context(), c.context) << c.args.front();
        EXPECT_EQ(request.Path(), file);
        EXPECT_EQ(request.TakeFile().Topics().size(), 2u);
    }
}

TEST(HelpRequest, RefusesWithAMessageAndAnExitCode)
{
    testsupport::TempDir dir;
    const std::string file = dir.Write("MORVANE.HLP", "[1004] Bar\n").string();
    const std::string empty = dir.Write("EMPTY.HLP", "no topics here\n").string();
    const std::string missing = (dir.Path() / "GONE.HLP").string();
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::vector<std::string> mentions;
    };
    // 4294967296 is one past the largest 32-bit number and has to be refused, not wrapped to 0. An
    // empty file argument counts as no file at all.
    const Case cases[] = {
        {{}, HelpRequest::kUsageError, {"No help file", "Usage: winhelp"}},
        {{"-n"}, HelpRequest::kUsageError, {"-n needs", "Usage: winhelp"}},
        {{"-n", "bar", file}, HelpRequest::kUsageError, {"\"bar\" is not a context number"}},
        {{"-n", "-5", file}, HelpRequest::kUsageError, {"\"-5\""}},
        {{"-n", "4294967296", file}, HelpRequest::kUsageError, {"\"4294967296\""}},
        {{"-n", "", file}, HelpRequest::kUsageError, {"is not a context number"}},
        {{"-x", file}, HelpRequest::kUsageError, {"Unknown option \"-x\""}},
        {{file, file}, HelpRequest::kUsageError, {"Only one help file"}},
        {{""}, HelpRequest::kUsageError, {"No help file"}},
        {{"-n", "1004", missing}, HelpRequest::kFileError, {missing, "No such file or directory"}},
        {{dir.Path().string()}, HelpRequest::kFileError, {dir.Path().string(), "Is a directory"}},
        {{empty}, HelpRequest::kFileError, {empty, "holds no help topics"}},
    };
    for (const auto& c : cases) {
        // The first row has no arguments, and front() on an empty vector is undefined, hence the
        // fixed label.
        const std::string label = c.args.empty() ? "(none)" : c.args.front() + " ... " + c.args.back();
        const auto request = HelpRequest::FromArguments(c.args);
        EXPECT_FALSE(request.Ok()) << label;
        EXPECT_EQ(request.ExitCode(), c.exitCode) << label;
        // Fragments are searched for, so the wording around them may change without breaking a
        // row.
        for (const auto& text : c.mentions)
            EXPECT_NE(request.Error().find(text), std::string::npos) << label << ": " << request.Error();
    }
}

} // namespace
