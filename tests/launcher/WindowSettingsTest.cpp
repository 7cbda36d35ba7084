#include "core/WindowSettings.h"

#include "tests/support/SimMachine.h"

namespace {

class WindowSettingsTest : public testsupport::SimMachine {
protected:
    WindowSettings ReadFrom(const std::string& text)
    {
        m_dir.Write("prefix/drive_c/WINDOWS/MORVANE.INI", testsupport::ToCrlf(text));
        return WindowSettings::Read("C:\\WINDOWS");
    }
};

TEST_F(WindowSettingsTest, DefaultsWithoutAFile)
{
    EXPECT_TRUE(IsFirstRun("C:\\WINDOWS"));
    const auto s = WindowSettings::Read("C:\\WINDOWS");
    EXPECT_TRUE(IsFirstRun("C:\\WINDOWS")) << "reading creates nothing";
    EXPECT_EQ(s.Top, 10);
    EXPECT_EQ(s.Left, 10);
    EXPECT_EQ(s.Height, 36);
    EXPECT_EQ(s.Width, 36);
    EXPECT_EQ(s.SndTimer, 60);
    EXPECT_EQ(s.BMPTimer, 10);
    EXPECT_EQ(s.SSTimer, 15);
    EXPECT_FALSE(s.AlwaysOnTop);
    EXPECT_FALSE(s.BMPChange);
    EXPECT_FALSE(s.SSChange);
    EXPECT_FALSE(s.SndChange);
    EXPECT_TRUE(s.ClockEnab);
    EXPECT_TRUE(s.SSLaunch);
    EXPECT_FALSE(s.WallLaunch);
    EXPECT_EQ(s.MethodChng, 0);
    EXPECT_EQ(s.LastBMP, 0);
    EXPECT_EQ(s.LastSS, 0);
    EXPECT_EQ(s.HookType, 0);
    EXPECT_EQ(s.ClockColor, 1);
    EXPECT_EQ(s.BtnSize, 38);
    EXPECT_EQ(s.WaveDir, "C:\\WINDOWS");
    EXPECT_EQ(s.BMPDir, "C:\\WINDOWS");
    EXPECT_EQ(s.SSDir, "C:\\WINDOWS");
}

TEST_F(WindowSettingsTest, StoredValuesWithWindowsQuirks)
{
    const auto s = ReadFrom("; written by hand\n"
                            "[windowsettings]\n"
                            "  SndTimer = 0x3C\n"
                            "BMPTimer=abc\n"
                            "SSTimer=70000\n"
                            "ClockEnab=0\n"
                            "AlwaysOnTop=2\n"
                            "Top=-1\n"
                            "Left=\"250\"\n"
                            "ClockColor=7\n"
                            "BMPDir=C:\\PICS\n"
                            "WaveDir=\n");
    EXPECT_FALSE(IsFirstRun("C:\\WINDOWS"));
    EXPECT_EQ(s.SndTimer, 60);
    EXPECT_EQ(s.BMPTimer, 10) << "not a number: the default";
    EXPECT_EQ(s.SSTimer, 4464) << "low 16 bits";
    EXPECT_FALSE(s.ClockEnab);
    EXPECT_TRUE(s.AlwaysOnTop);
    EXPECT_EQ(s.Top, -1);
    EXPECT_EQ(s.Left, 250);
    EXPECT_EQ(s.ClockColor, 7) << "kept as stored";
    EXPECT_EQ(s.BMPDir, "C:\\PICS");
    EXPECT_EQ(s.WaveDir, "") << "a present empty value is not the default";
    EXPECT_EQ(s.SSDir, "C:\\WINDOWS");
}

} // namespace
