/*
 * Checks how the [WindowSettings] section of MORVANE.INI becomes a WindowSettings record, with and
 * without a file. The key table pairs each name with a pointer to a record member, and the
 * defaults test walks that table in step with its own list, reading values through the pointers.
 * The second test feeds a hand-written section through Read to pin down how odd numbers, quotes,
 * case and empty values are taken.
 */
#include "core/WindowSettings.h"

#include "tests/support/SimMachine.h"

#include <string>
#include <type_traits>
#include <variant>

namespace {

class WindowSettingsTest : public testsupport::SimMachine {
protected:
    // Writes the text with CRLF line ends as the ini file and reads it back through the folder's
    // DOS path.
    WindowSettings ReadFrom(const std::string& text)
    {
        m_dir.Write("prefix/drive_c/WINDOWS/MORVANE.INI", testsupport::ToCrlf(text));
        return WindowSettings::Read("C:\\WINDOWS");
    }
};

// A key's value as the settings file would hold it.
std::string ValueText(const WindowSettings& s, const WindowSettingMember& member)
{
    // The variant holds pointers to members of different types. Strings come back as they are; the
    // others pass through int, so a bool reads "0" or "1" and compares with the expected text.
    return std::visit(
        [&](auto m) {
            if constexpr (std::is_same_v<decltype(m), std::string WindowSettings::*>)
                return s.*m;
            else
                return std::to_string(int(s.*m));
        },
        member);
}

TEST_F(WindowSettingsTest, DefaultsWithoutAFile)
{
    // Every key of the section, in the order of its description, with its default.
    const std::pair<std::string, std::string> expected[] = {
        {"Top", "10"},        {"Left", "10"},        {"Height", "36"},      {"Width", "36"},
        {"SndTimer", "60"},   {"BMPTimer", "10"},    {"SSTimer", "15"},     {"AlwaysOnTop", "0"},
        {"BMPChange", "0"},   {"SSChange", "0"},     {"SndChange", "0"},    {"ClockEnab", "1"},
        {"SSLaunch", "1"},    {"WallLaunch", "0"},   {"MethodChng", "0"},   {"LastBMP", "0"},
        {"LastSS", "0"},      {"HookType", "0"},     {"ClockColor", "1"},   {"BtnSize", "38"},
        {"WaveDir", "C:\\WINDOWS"}, {"BMPDir", "C:\\WINDOWS"}, {"SSDir", "C:\\WINDOWS"},
    };
    // Checked before and after Read, since a read that wrote its defaults to disk would end the
    // first-run state.
    EXPECT_TRUE(IsFirstRun("C:\\WINDOWS"));
    const auto s = WindowSettings::Read("C:\\WINDOWS");
    EXPECT_TRUE(IsFirstRun("C:\\WINDOWS")) << "reading creates nothing";
    const auto& keys = WindowSettingKeys();
    ASSERT_EQ(keys.size(), std::size(expected));
    const WindowSettings fresh;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(keys[i].name, expected[i].first) << i;
        EXPECT_EQ(ValueText(s, keys[i].member), expected[i].second) << expected[i].first;
        const bool directory = std::holds_alternative<std::string WindowSettings::*>(keys[i].member);
        // Directory defaults depend on the folder passed to Read, so a fresh record can only hold
        // empty strings there.
        EXPECT_EQ(ValueText(fresh, keys[i].member), directory ? "" : expected[i].second)
            << expected[i].first << ": a new record holds the defaults before any read";
        // Two keys wired to one member could pass the value checks when their defaults agree, as
        // Top and Left do with 10; comparing each pointer with the earlier ones catches that.
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_NE(keys[j].member, keys[i].member) << keys[j].name << " and " << keys[i].name << " share a member";
    }
}

TEST_F(WindowSettingsTest, StoredValuesWithWindowsQuirks)
{
    // The section name matches without case, blanks around key and value are dropped, 0x3C is read
    // as hexadecimal 60, 70000 keeps 70000 - 65536 = 4464, quotes around 250 are removed, and a
    // flag of 2 counts as true.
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
    // SSDir is absent from the text and so takes the folder given to Read, unlike WaveDir, which
    // is present but empty.
    EXPECT_EQ(s.SSDir, "C:\\WINDOWS");
}

} // namespace
