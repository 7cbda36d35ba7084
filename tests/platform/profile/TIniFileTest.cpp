// The INI-file object on a simulated machine: bare names in the Windows directory, the integer
// rules, and the error of a refused write.
#include "platform/vcl/TIniFile.h"

#include "platform/vcl/Exception.h"
#include "platform/win/Profile.h"
#include "tests/support/SimMachine.h"

#include <gmock/gmock.h>

#include <string>

namespace {

namespace fs = std::filesystem;
using testsupport::FolderEntries;
using testsupport::ReadFile;
using testsupport::ToCrlf;

class TIniFileTest : public testsupport::SimMachine {
protected:
    fs::path WriteIni(const std::string& text)
    {
        return m_dir.Write("prefix/drive_c/WINDOWS/MORVANE.INI", ToCrlf(text));
    }

    // Constructed before a test writes its file, so the object has to find the file when a method
    // is called, not when it is made.
    vcl::TIniFile m_ini{"Morvane.Ini"};
};

// One stored text, the default passed in, and the 16-bit result expected.
struct IntegerRow {
    const char* stored; // nullptr: no such key
    std::int16_t defaultValue;
    std::int16_t expected;
};

// A number is parsed whole at 32 bits, then cut to its low 16 bits as a signed value: 70000 -
// 65536 = 4464, and 32768 turns into -32768. Decimal text beyond the signed 32-bit range gives the
// default, as does hex wider than 32 bits, so 2147483647 reads as -1 but 2147483648 as 5. Trailing
// characters also give the default, as "12ab" shows, while surrounding blanks and one pair of
// quotes are dropped.
TEST_F(TIniFileTest, ReadIntegerRules)
{
    const IntegerRow rows[] = {
        {"60", 5, 60},          {"0x3C", 5, 60},          {"0X3c", 5, 60},       {"abc", 60, 60},
        {"70000", 5, 4464},     {"-1", 5, -1},            {"0xFFFF", 5, -1},     {"32768", 5, -32768},
        {"\"250\"", 5, 250},    {"  42  ", 5, 42},        {"+7", 5, 7},          {"-0x10", 5, -16},
        {"12ab", 5, 5},         {"", 5, 5},               {nullptr, 5, 5},       {"0x", 5, 5},
        {"-", 5, 5},            {"2147483647", 5, -1},    {"2147483648", 5, 5},  {"-2147483648", 5, 0},
        {"0xFFFFFFFF", 5, -1},  {"0x100000000", 5, 5},    {"99999999999", 5, 5}, {"1 2", 5, 5},
    };
    std::string text = "[WindowSettings]\n";
    // The row index is the key name, so a nullptr row leaves a gap: K14 is never written and tests
    // an absent key, whereas K13 is written with nothing after the equals sign.
    for (std::size_t i = 0; i < std::size(rows); ++i)
        if (rows[i].stored)
            text += "K" + std::to_string(i) + "=" + rows[i].stored + "\n";
    WriteIni(text);
    for (std::size_t i = 0; i < std::size(rows); ++i)
        EXPECT_EQ(m_ini.ReadInteger("WindowSettings", "K" + std::to_string(i), rows[i].defaultValue),
                  rows[i].expected)
            << "stored \"" << (rows[i].stored ? rows[i].stored : "(absent)") << "\"";
}

TEST_F(TIniFileTest, ReadBoolIsAnIntegerRead)
{
    WriteIni("[WindowSettings]\nTwo=2\nZero=0\nWord=yes\nHex=0x10\n");
    EXPECT_TRUE(m_ini.ReadBool("WindowSettings", "Two", false));
    EXPECT_FALSE(m_ini.ReadBool("WindowSettings", "Zero", true));
    // Word is read with both defaults to show that text which is no number hands back the caller's
    // default, not a fixed result.
    EXPECT_TRUE(m_ini.ReadBool("WindowSettings", "Word", true));
    EXPECT_FALSE(m_ini.ReadBool("WindowSettings", "Word", false));
    EXPECT_TRUE(m_ini.ReadBool("WindowSettings", "Hex", false));
    EXPECT_TRUE(m_ini.ReadBool("WindowSettings", "Absent", true));
}

TEST_F(TIniFileTest, ReadStringThroughA256ByteBuffer)
{
    // 254 letters plus a two-byte character make 256 bytes, one more than the 255 that fit beside
    // the terminator. The cut would fall inside the character, so it is dropped whole and 254
    // bytes remain.
    const std::string utf8 = std::string(254, 'u') + "\xc3\xa9";
    WriteIni("[Desktop]\nLong=" + std::string(300, 'v') + "\nUtf=" + utf8 + "\nWallpaper = \"C:\\WINDOWS\\ARCADE.BMP\"\n");
    EXPECT_EQ(m_ini.ReadString("Desktop", "Long", ""), std::string(255, 'v'));
    EXPECT_EQ(m_ini.ReadString("Desktop", "Utf", ""), std::string(254, 'u'));
    EXPECT_EQ(m_ini.ReadString("desktop", "WALLPAPER", ""), "C:\\WINDOWS\\ARCADE.BMP");
    EXPECT_EQ(m_ini.ReadString("Desktop", "Absent", "C:\\WINDOWS"), "C:\\WINDOWS");
}

TEST_F(TIniFileTest, WritesFindTheFileWithoutCase)
{
    const fs::path file = WriteIni("[WindowSettings]\nTop=1\n");
    m_ini.WriteInteger("WindowSettings", "Top", -12);
    m_ini.WriteInteger("WindowSettings", "Left", 300);
    m_ini.WriteBool("WindowSettings", "ClockEnab", true);
    m_ini.WriteBool("WindowSettings", "SSLaunch", false);
    // The value begins with a quote but does not end with one, and has to reach the file
    // unchanged.
    m_ini.WriteString("LaunchBtns", "Launch(0)", "\"Read Me\",\"NOTEPAD.EXE readme.txt\",C:\\WINDOWS");
    EXPECT_EQ(ReadFile(file), "[WindowSettings]\r\nTop=-12\r\nLeft=300\r\nClockEnab=1\r\nSSLaunch=0\r\n"
                              "[LaunchBtns]\r\nLaunch(0)=\"Read Me\",\"NOTEPAD.EXE readme.txt\",C:\\WINDOWS\r\n");
    EXPECT_THAT(FolderEntries(WindowsDir()), testing::Not(testing::Contains("Morvane.Ini")))
        << "the existing MORVANE.INI is used";
    EXPECT_EQ(m_ini.ReadInteger("WindowSettings", "Top", 0), -12);
}

TEST_F(TIniFileTest, FirstWriteCreatesTheFile)
{
    m_ini.WriteString("WindowSettings", "SndTimer", "60");
    // A new file takes the spelling the object was given; an object made with another spelling
    // then finds it.
    EXPECT_EQ(ReadFile(WindowsDir() / "Morvane.Ini"), "[WindowSettings]\r\nSndTimer=60\r\n");
    EXPECT_EQ(vcl::TIniFile("MORVANE.INI").ReadInteger("windowsettings", "sndtimer", 0), 60);
}

TEST_F(TIniFileTest, ReadSectionListsKeysInFileOrder)
{
    // Long key names make the list larger than the first buffer the object tries.
    std::string text = "[sounds.SystemStart]\nb=2\n; note\nA=1\nplain line\nb=dup\n\n[Desktop]\n";
    // The 151 names of 101 to 103 characters come to more than 15,000 bytes, and must all return
    // in order.
    std::vector<std::string> keys;
    for (int i = 0; i < 151; ++i) {
        keys.push_back(std::string(100, 'k') + std::to_string(i));
        text += keys.back() + "=x\n";
    }
    WriteIni(text);
    // The comment and the line without an equals sign are not keys, and the repeated b is listed
    // once, at its first place.
    EXPECT_EQ(m_ini.ReadSection("SOUNDS.systemstart"), (std::vector<std::string>{"b", "A"}));
    EXPECT_EQ(m_ini.ReadSection("Desktop"), keys);
    EXPECT_TRUE(m_ini.ReadSection("None").empty());
}

TEST_F(TIniFileTest, EraseSection)
{
    const fs::path file = WriteIni("[Desktop]\n0=a.bmp^1\n1=b.bmp^0\n[ScreenSaver]\n0=x\n[desktop]\n2=c.bmp^0\n");
    m_ini.EraseSection("Desktop");
    // Both [Desktop] and [desktop] go, since section names match without case and erasing does not
    // stop at the first match.
    EXPECT_EQ(ReadFile(file), ToCrlf("[ScreenSaver]\n0=x\n"));
    // Erasing a section that is no longer there counts as success, not as a refused write.
    EXPECT_NO_THROW(m_ini.EraseSection("Desktop"));
    EXPECT_TRUE(m_ini.ReadSection("Desktop").empty());
}

TEST_F(TIniFileTest, RefusedWritesRaiseAndChangeNothing)
{
    const fs::path file = WriteIni("[WindowSettings]\nTop=1\n");
    const std::string before = ReadFile(file);
    // Run once for each kind of refusal, so every call must leave the file as it was for the next
    // one.
    const auto check = [&](const char* what) {
        SCOPED_TRACE(what);
        const auto entries = FolderEntries(WindowsDir());
        try {
            m_ini.WriteString("WindowSettings", "Top", "2");
            ADD_FAILURE() << "WriteString did not raise";
        } catch (const vcl::Exception& e) {
            // The message carries the name given to the object, not the MORVANE.INI spelling on
            // disk.
            EXPECT_STREQ(e.what(), "Unable to write to Morvane.Ini");
        }
        EXPECT_THROW(m_ini.WriteInteger("New", "Key", 1), vcl::Exception);
        EXPECT_THROW(m_ini.EraseSection("WindowSettings"), vcl::Exception);
        EXPECT_EQ(ReadFile(file), before);
        // An unchanged listing shows that a refused save leaves no temporary file behind.
        EXPECT_EQ(FolderEntries(WindowsDir()), entries);
        // Still 1, so the refused 2 is not served from memory either.
        EXPECT_EQ(m_ini.ReadInteger("WindowSettings", "Top", 0), 1);
    };

    fs::permissions(file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    check("read-only file");
    // The file is made writable again so that only the folder can cause the second refusal.
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
    fs::permissions(WindowsDir(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    check("read-only folder");

    vcl::TIniFile other("Other.ini");
    try {
        other.WriteBool("a", "b", true);
        ADD_FAILURE() << "no error for a new file in a read-only folder";
    } catch (const vcl::Exception& e) {
        EXPECT_STREQ(e.what(), "Unable to write to Other.ini");
    }
}

TEST_F(TIniFileTest, WinFunctionsTakeBareNamesAndDosPaths)
{
    WriteIni("[Desktop]\nWallpaper=arcade.bmp\n");
    char buffer[64];
    // The result counts characters without the terminator: 10 for arcade.bmp, and 23 for the
    // screen saver path below.
    EXPECT_EQ(win::GetPrivateProfileString("Desktop", "Wallpaper", "", buffer, sizeof buffer, "morvane.ini"), 10);
    EXPECT_STREQ(buffer, "arcade.bmp");
    EXPECT_EQ(win::GetPrivateProfileString("Desktop", "Wallpaper", "", buffer, sizeof buffer,
                                           "C:\\windows\\MORVANE.INI"),
              10);
    EXPECT_EQ(win::WritePrivateProfileString("boot", "SCRNSAVE.EXE", "C:\\WINDOWS\\SSMARQUE.SCR", "SYSTEM.INI"),
              win::TRUE);
    // An unreachable file reads as if the key were absent and yields the default 7; a write to an
    // unmapped drive reports FALSE.
    EXPECT_EQ(win::GetPrivateProfileInt("Desktop", "Wallpaper", 7, "Z:\\no\\such\\folder\\x.ini"), 7u);
    EXPECT_EQ(win::WritePrivateProfileString("a", "b", "c", "Q:\\unmapped.ini"), win::FALSE);
    EXPECT_EQ(win::GetPrivateProfileString("a", "b", "d", buffer, sizeof buffer, ""), 1);
    EXPECT_EQ(win::GetPrivateProfileString("boot", "scrnsave.exe", "", buffer, sizeof buffer, "system.ini"), 23);
    EXPECT_STREQ(buffer, "C:\\WINDOWS\\SSMARQUE.SCR");
}

} // namespace
