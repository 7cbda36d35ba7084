// A saver's options in CONTROL.INI [Screen Saver.<title>], through the layer's profile functions.
#include "builtins/savers/SaverCatalog.h"
#include "builtins/savers/SaverOptions.h"
#include "platform/context/PlatformContext.h"
#include "platform/win/Profile.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

class SaverOptionsTest : public ::testing::Test {
protected:

    // Reads the file straight from the host folder, so a test sees the section names and keys as
    // they were written and not through the loader it is testing.
    std::string ControlIni()
    {
        return testsupport::ReadFile(m_dir.Path() / "prefix/drive_c/WINDOWS/CONTROL.INI");
    }

    // The directory is declared before the context because the context's prefix lies inside it: it
    // is made first and removed last.
    testsupport::TempDir m_dir;
    platform::PlatformContext m_context{m_dir.Path() / "prefix"};
};

TEST_F(SaverOptionsTest, SavedOptionsComeBackAndNumbersStayInTheirRange)
{
    const savers::SaverKind& stars = *savers::SaverCatalog::Find("stars");
    auto options = savers::SaverOptions::Load(stars);
    EXPECT_EQ(options.Number("Speed"), 5) << "the initial value without a CONTROL.INI";
    options.Set("Speed", "8");
    options.Set("Stars", "5000");
    ASSERT_TRUE(options.Save());
    EXPECT_NE(ControlIni().find("[Screen Saver.Star Field]"), std::string::npos) << ControlIni();

    const auto again = savers::SaverOptions::Load(stars);
    EXPECT_EQ(again.Number("Speed"), 8);
    EXPECT_EQ(again.Number("Stars"), 1000) << "clamped to the maximum";

    // Speed runs from 1 to 10 and starts at 5. Numbers outside go to the nearer end (0 and -3 give
    // 1, 11 gives 10), blanks around a number are ignored, and text without a number gives the
    // initial 5.
    const struct {
        const char* stored;
        int read;
    } cases[] = {{"0", 1}, {"-3", 1}, {" 7 ", 7}, {"fast", 5}, {"", 5}, {"11", 10}};
    for (const auto& c : cases) {
        // Written with the profile function and not with Set(), so that Load() meets the raw text.
        win::WritePrivateProfileString("Screen Saver.Star Field", "Speed", c.stored, "CONTROL.INI");
        EXPECT_EQ(savers::SaverOptions::Load(stars).Number("Speed"), c.read) << c.stored;
    }
}

// Both savers have a Speed in the same CONTROL.INI: the 2 stored for the lines must not replace
// the text saver's 5.
TEST_F(SaverOptionsTest, TextIsKeptAsWrittenAndSaversKeepSectionsOfTheirOwn)
{
    auto text = savers::SaverOptions::Load(*savers::SaverCatalog::Find("text"));
    EXPECT_EQ(text.Text("Text"), "Tessaly");
    text.Set("Text", "Gone fishing");
    ASSERT_TRUE(text.Save());
    auto lines = savers::SaverOptions::Load(*savers::SaverCatalog::Find("lines"));
    lines.Set("Speed", "2");
    ASSERT_TRUE(lines.Save());

    EXPECT_EQ(savers::SaverOptions::Load(*savers::SaverCatalog::Find("text")).Text("Text"), "Gone fishing");
    EXPECT_EQ(savers::SaverOptions::Load(*savers::SaverCatalog::Find("text")).Number("Speed"), 5);
    EXPECT_EQ(savers::SaverOptions::Load(*savers::SaverCatalog::Find("lines")).Number("Speed"), 2);
    // The search starts at the header of the lines' section, so the Text= of the section saved
    // before it is not met.
    EXPECT_EQ(ControlIni().find("Text=", ControlIni().find("[Screen Saver.Bouncing Lines]")), std::string::npos);
}

} // namespace
