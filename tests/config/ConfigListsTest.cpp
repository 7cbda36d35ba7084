/*
 * Checks how the sound, wallpaper, screen saver and launch lists are read from the INI files, kept
 * in a snapshot and written back, and what a whole save does in which order. The tests write INI
 * text, load or fill the lists, save them and mostly compare the complete file, so the order of
 * sections, the numbering of keys and the line ends count as well. The sound hook is state of the
 * library that would outlast a test, so it is removed after each one.
 */
#include "config/ConfigSave.h"
#include "config/ListSnapshot.h"
#include "hooklib/Kestrix.h"
#include "platform/context/PlatformContext.h"
#include "platform/dos/DosNamespace.h"
#include "platform/vcl/Exception.h"
#include "platform/vcl/TIniFile.h"
#include "tests/support/SimMachine.h"

#include <sys/stat.h>

namespace {

using testsupport::ReadFile;
using testsupport::ToCrlf;

class ConfigListsTest : public testsupport::SimMachine {
protected:
    void SetUp() override
    {
        SimMachine::SetUp();
        // The content does not matter, only that the files exist: loading leaves out entries of
        // MORVANE.INI whose file is missing, which the GONE names in the tests rely on.
        for (const char* file : {"CHIMES.WAV", "CHORD.WAV", "TADA.WAV", "ARCADE.BMP", "LEAVES.BMP", "SSMYST.SCR"})
            m_dir.Write(std::string("prefix/drive_c/WINDOWS/") + file, "x");
        m_state.WindowsDir = "C:\\WINDOWS";
        // These directories turn up again in the expected files as WaveDir, BMPDir and SSDir.
        m_state.Settings.WaveDir = m_state.Settings.BMPDir = m_state.Settings.SSDir = m_state.WindowsDir;
    }
    void TearDown() override
    {
        INSTALLSOUNDHOOK(0);
        SimMachine::TearDown();
    }

    std::filesystem::path Write(const char* name, const std::string& text)
    {
        return m_dir.Write(std::string("prefix/drive_c/WINDOWS/") + name, text);
    }
    std::string Read(const char* name) const
    {
        return ReadFile(*platform::PlatformContext::Current().Dos().ToHost(std::string("C:\\WINDOWS\\") + name));
    }
};

// MailBeep is not one of the events offered, and "systemexit" is not taken for SystemExit because
// of its case, so four events remain. The description after the comma in WIN.INI is dropped.
// SystemStart has waves in a section of its own, which replace the one from WIN.INI: the key names
// "first" and "7" do not matter, and GONE.WAV falls out because there is no such file.
TEST_F(ConfigListsTest, SoundOutlineOffersTheSevenEventsSortedWithTheirWaves)
{
    // Real WIN.INI text: CRLF, blanks around names, a key in the wrong case, the DOS EOF byte.
    Write("WIN.INI", "[sounds]\r\nSystemStart = tada.wav,Windows Start\r\nMailBeep=ding.wav,Mail\r\n"
                     "SystemAsterisk=chord.wav,Asterisk\r\nsystemexit=chimes.wav,Windows Exit\r\n"
                     "SystemHand=,Critical Stop\r\nSystemDefault=C:\\WINDOWS\\DING.WAV,Default Beep\r\n\x1A");
    Write("MORVANE.INI", ToCrlf("[sounds.SystemStart]\nfirst=C:\\WINDOWS\\TADA.WAV\nx=C:\\WINDOWS\\GONE.WAV\n"
                                "7=c:\\windows\\chimes.wav\n[sounds.SystemDefault]\n"));
    vcl::TIniFile settings("Morvane.Ini");
    const vcl::TIniFile winIni("win.ini");
    SoundOutline outline;
    outline.Load(settings, winIni);
    // Level 1 is an event, and the level 2 rows after it are its waves.
    const std::vector<OutlineRow> expected{
        {1, "SystemAsterisk"}, {2, "chord.wav"},
        {1, "SystemDefault"},  {2, "C:\\WINDOWS\\DING.WAV"}, // an empty section counts as none
        {1, "SystemHand"},     {2, ""},                       // kept untested, even empty
        {1, "SystemStart"},    {2, "C:\\WINDOWS\\TADA.WAV"}, {2, "c:\\windows\\chimes.wav"},
    };
    EXPECT_EQ(outline.Rows(), expected);

    m_state.Settings.SndTimer = 90;
    outline.Save(settings, m_state.Settings);
    // The waves are numbered afresh from 0 within each event: "first" and "7" of SystemStart
    // become 0 and 1, and the key of the missing file is gone. The empty wave of SystemHand is
    // written as "0=".
    EXPECT_EQ(Read("MORVANE.INI"),
              ToCrlf("[WindowSettings]\nSndTimer=90\nWaveDir=C:\\WINDOWS\n"
                     "[sounds.SystemAsterisk]\n0=chord.wav\n[sounds.SystemDefault]\n0=C:\\WINDOWS\\DING.WAV\n"
                     "[sounds.SystemHand]\n0=\n[sounds.SystemStart]\n0=C:\\WINDOWS\\TADA.WAV\n"
                     "1=c:\\windows\\chimes.wav\n"));
}

// WIN.INI names eight keys here; MailBeep is left out and the other seven come back sorted by
// name.
TEST_F(ConfigListsTest, SoundOutlineGivesTheSevenEventsInOrderWhateverTheirOrderInWinIni)
{
    Write("WIN.INI", "[sounds]\r\nSystemStart=\r\nSystemQuestion=\r\nSystemHand=\r\n"
                     "SystemExit=\r\nMailBeep=\r\nSystemExclamation=\r\nSystemDefault=\r\nSystemAsterisk=chord.wav\r\n");
    vcl::TIniFile settings("Morvane.Ini");
    SoundOutline outline;
    outline.Load(settings, vcl::TIniFile("win.ini"));
    std::vector<std::string> events;
    for (const OutlineRow& row : outline.Rows())
        if (row.level == 1)
            events.push_back(row.text);
    EXPECT_EQ(events, (std::vector<std::string>{"SystemAsterisk", "SystemDefault", "SystemExclamation", "SystemExit",
                                                "SystemHand", "SystemQuestion", "SystemStart"}));
    // An event with an empty value still gets a wave row, so seven events with one wave each make
    // 14 rows.
    ASSERT_EQ(outline.Count(), 14);
    EXPECT_EQ(outline.Rows()[1], (OutlineRow{2, "chord.wav"}));
}

// Saving an outline without rows leaves the old SystemExit section alone and adds just the timer
// and the directory.
TEST_F(ConfigListsTest, SoundSaveKeepsEachEventInItsSectionAndAnEmptyOutlineTouchesNone)
{
    const std::string before = ToCrlf("[sounds.SystemExit]\n0=C:\\WINDOWS\\CHIMES.WAV\n");
    Write("MORVANE.INI", before);
    vcl::TIniFile settings("Morvane.Ini");
    SoundOutline empty;
    empty.Save(settings, m_state.Settings);
    EXPECT_EQ(Read("MORVANE.INI"), before + ToCrlf("[WindowSettings]\nSndTimer=60\nWaveDir=C:\\WINDOWS\n"));

    // An event without waves writes nothing; a name that starts no event's section writes nothing.
    SoundOutline outline;
    // Once the outline has rows, the old sections give way to it: SystemExit is listed without
    // waves, so its earlier section disappears. "Exit" is not the full name of an event, so c.wav
    // is not written.
    outline.Assign({{1, "SystemExit"}, {1, "SystemQuestion"}, {2, "a.wav"}, {2, "b.wav"}, {1, "Exit"}, {2, "c.wav"}});
    outline.Save(settings, m_state.Settings);
    EXPECT_EQ(Read("MORVANE.INI"), ToCrlf("[WindowSettings]\nSndTimer=60\nWaveDir=C:\\WINDOWS\n"
                                          "[sounds.SystemQuestion]\n0=a.wav\n1=b.wav\n"));
}

// Rows come in the order of their numbers, not of their lines: 0 is ARCADE.BMP and 9 is
// LEAVES.BMP. Key 5 names a missing file, 7 is empty and 151 lies past the limit, so two
// wallpapers remain. The saver under 150 is within the limit but drops out because its file is
// missing. "^1" means tiled, and the "^x" of LEAVES.BMP counts as not tiled.
TEST_F(ConfigListsTest, WallpaperAndSaverListsReadKeysUpTo150AndSaveThemRenumbered)
{
    for (const bool crlf : {false, true}) {
        const std::string text = "[Desktop]\n9=C:\\WINDOWS\\LEAVES.BMP^x\n0=C:\\WINDOWS\\ARCADE.BMP^1\n"
                                 "5=C:\\WINDOWS\\GONE.BMP^1\n7=\n151=C:\\WINDOWS\\ARCADE.BMP^0\n"
                                 "[ScreenSaver]\n3=Mystify^C:\\WINDOWS\\SSMYST.SCR\n150=Gone^C:\\WINDOWS\\GONE.SCR\n";
        Write("MORVANE.INI", crlf ? ToCrlf(text) : text);
        vcl::TIniFile settings("Morvane.Ini");
        WallpaperList wallpapers;
        wallpapers.Load(settings);
        ASSERT_EQ(wallpapers.Count(), 2);
        EXPECT_EQ(wallpapers.Rows()[0].line, "ARCADE.BMP\tC:\\WINDOWS\\ARCADE.BMP");
        EXPECT_TRUE(wallpapers.Rows()[0].tiled);
        EXPECT_FALSE(wallpapers.Rows()[1].tiled);
        ScreenSaverList savers;
        savers.Load(settings, m_state.Settings);
        EXPECT_EQ(savers.Rows(), std::vector<std::string>{"Mystify\t^C:\\WINDOWS\\SSMYST.SCR"});

        // The file is emptied so that the comparison shows what the two saves write and nothing
        // left from the loaded text. LEAVES.BMP moves from key 9 to 1, and its "^x" is saved as
        // "^0".
        Write("MORVANE.INI", "");
        m_state.Settings.BMPTimer = 3;
        wallpapers.Save(settings, m_state.Settings);
        savers.Save(settings, m_state.Settings, m_state.Settings.SSChange);
        // A file without lines takes the Windows line end.
        EXPECT_EQ(Read("MORVANE.INI"), ToCrlf("[WindowSettings]\nBMPTimer=3\nBMPDir=C:\\WINDOWS\nSSTimer=15\n"
                                              "SSDir=C:\\WINDOWS\n[Desktop]\n0=C:\\WINDOWS\\ARCADE.BMP^1\n"
                                              "1=C:\\WINDOWS\\LEAVES.BMP^0\n[ScreenSaver]\n0=Mystify^C:\\WINDOWS\\SSMYST.SCR\n"))
            << (crlf ? "CRLF" : "LF");
    }
}

// A snapshot shares the launch records instead of copying them, so Restore() must bring back the
// same objects and not equal ones. The test therefore changes each list after Take() and compares
// pointers.
TEST_F(ConfigListsTest, SnapshotGivesBackTheSameRecordsAndTheMarks)
{
    ProgramLists lists;
    auto notepad = std::make_shared<TGroupItem>("\"Notepad\",\"NOTEPAD.EXE\",C:\\WINDOWS,C:\\WINDOWS\\NOTEPAD.EXE,0,0,0,0,0");
    auto clock = std::make_shared<TGroupItem>("\"Clock\",\"CLOCK.EXE\",C:\\WINDOWS,C:\\WINDOWS\\CLOCK.EXE,0,0,0,0,0");
    lists.Launch.Assign({{"Notepad", notepad}, {"Clock", clock}});
    // A "^" in the path: the marks are kept beside the text, so the row comes back whole.
    lists.Wallpapers.Assign({{"A^B.BMP\tC:\\A^B.BMP", true}, {"ARCADE.BMP\tC:\\WINDOWS\\ARCADE.BMP", false}});
    lists.Sounds.Assign({{1, "SystemStart"}, {2, "tada.wav"}});
    lists.Savers.Assign({"Mystify\t^C:\\WINDOWS\\SSMYST.SCR"});

    ListSnapshot snapshot;
    snapshot.Take(lists);
    // The weak pointer watches the record without keeping it alive. With the row deleted and
    // `clock` reset, the snapshot is the one holder left.
    std::weak_ptr<TGroupItem> removed = clock;
    lists.Launch.Delete(1);
    clock.reset();
    // A different object with the same item line: a Restore() that went by the text could not tell
    // it from the original.
    lists.Launch.Append({"Notepad", std::make_shared<TGroupItem>(notepad->ItemLine)});
    lists.Wallpapers.Assign({{"A^B.BMP\tC:\\A^B.BMP", false}});
    lists.Sounds.Clear();
    lists.Savers.Clear();
    EXPECT_FALSE(removed.expired()) << "the snapshot still holds the removed record";

    snapshot.Restore(lists);
    ASSERT_EQ(lists.Launch.Count(), 2);
    EXPECT_EQ(lists.Launch.Rows()[0].item, notepad);
    EXPECT_EQ(lists.Launch.Rows()[1].item, removed.lock());
    EXPECT_EQ(lists.Wallpapers.Rows()[0].line, "A^B.BMP\tC:\\A^B.BMP");
    EXPECT_TRUE(lists.Wallpapers.Rows()[0].tiled);
    EXPECT_FALSE(lists.Wallpapers.Rows()[1].tiled);
    EXPECT_EQ(lists.Sounds.Count(), 2);
    EXPECT_EQ(lists.Savers.Count(), 1);

    // After Restore() both the list and the snapshot hold the record, so both have to let go
    // before it is freed.
    lists.Launch.Delete(1);
    snapshot.Release();
    EXPECT_TRUE(removed.expired()) << "released once nothing refers to it";
}

// The colour is the position of the pressed button counted from 1: the second of four gives 2.
// With no button down, or no hook type chosen, the old value stays. Hiding the clock marks the
// launch list as changed, while a new colour or hook type alone does not.
TEST_F(ConfigListsTest, GeneralSetupChoiceIntoTheSettings)
{
    struct Case {
        const char* name;
        GeneralSetupChoice choice;
        std::int16_t clockColor;
        std::int16_t hookType;
        bool listChanged;
    };
    GeneralSetupChoice red;
    red.colorDown = {false, true, false, false};
    red.hookType = 1;
    GeneralSetupChoice none;
    GeneralSetupChoice clockOff = red;
    clockOff.clockEnab = false;
    const Case cases[] = {
        {"red, lower left", red, 2, 1, false},
        {"no button down, no corner", none, 7, 5, false},
        {"clock hidden", clockOff, 2, 1, true},
    };
    for (const Case& c : cases) {
        WindowSettings settings;
        // 7 and 5 are values that the choices in the table do not set, so a setting that was left
        // alone can be told from one that was written.
        settings.ClockColor = 7;
        settings.HookType = 5;
        bool changed = false;
        TakeGeneralSetup(c.choice, settings, changed);
        EXPECT_EQ(settings.ClockColor, c.clockColor) << c.name;
        EXPECT_EQ(settings.HookType, c.hookType) << c.name;
        EXPECT_EQ(changed, c.listChanged) << c.name;
    }
}

// In [WindowSettings] the timers and directories of the lists stand before BtnSize and the General
// Setup values, which shows that they are written first. The fourth colour button gives
// ClockColor=4, and the launch buttons come last, under keys of the form Launch(0).
TEST_F(ConfigListsTest, SaveWritesEverythingInItsOrder)
{
    ProgramLists& lists = m_state.Lists;
    lists.Sounds.Assign({{1, "SystemStart"}, {2, "tada.wav"}});
    lists.Wallpapers.Assign({{"ARCADE.BMP\tC:\\WINDOWS\\ARCADE.BMP", true}});
    lists.Savers.Assign({"Mystify\t^C:\\WINDOWS\\SSMYST.SCR"});
    lists.Launch.Append({"Clock", std::make_shared<TGroupItem>("\"Clock\",\"CLOCK.EXE\",C:\\,C:\\CLOCK.EXE,0,0,0,0,0")});
    GeneralSetupChoice choice;
    choice.sndChange = true;
    choice.hookType = 1;
    choice.methodChng = 1;
    choice.colorDown = {false, false, false, true};
    SaveConfiguration(m_state, 44, choice);
    EXPECT_EQ(Read("MORVANE.INI"),
              ToCrlf("[WindowSettings]\nSndTimer=60\nWaveDir=C:\\WINDOWS\nBMPTimer=10\nBMPDir=C:\\WINDOWS\nSSTimer=15\n"
              "SSDir=C:\\WINDOWS\nBtnSize=44\nBMPChange=0\nSSChange=0\nSndChange=1\nClockEnab=1\nSSLaunch=1\n"
              "WallLaunch=0\nHookType=1\nMethodChng=1\nClockColor=4\n"
              "[sounds.SystemStart]\n0=tada.wav\n[Desktop]\n0=C:\\WINDOWS\\ARCADE.BMP^1\n"
              "[ScreenSaver]\n0=Mystify^C:\\WINDOWS\\SSMYST.SCR\n"
              "[LaunchBtns]\nLaunch(0)=\"Clock\",\"CLOCK.EXE\",C:\\,C:\\CLOCK.EXE,0,0,0,0,0\n"));
    // The save also updates the settings in memory, and the hook follows sndChange: installed when
    // it is set, removed by the next save without it.
    EXPECT_EQ(m_state.Settings.BtnSize, 44);
    EXPECT_EQ(m_state.Settings.ClockColor, 4);
    EXPECT_TRUE(ISSOUNDHOOKINSTALLED());

    choice.sndChange = false;
    SaveConfiguration(m_state, 44, choice);
    EXPECT_FALSE(ISSOUNDHOOKINSTALLED());
}

// The first write to the read-only file throws, and nothing after it may happen: the file, the
// settings in memory, the hook and the system parameters all stay as they were. The choice asks
// for bmpChange, sndChange and a button size of 30 instead of 38, so a step that ran after all
// would show.
TEST_F(ConfigListsTest, ARefusedWriteStopsTheRestOfTheSave)
{
    const std::string before = ToCrlf("[WindowSettings]\nSndTimer=60\n[Desktop]\n0=C:\\WINDOWS\\ARCADE.BMP^1\n");
    const auto file = Write("MORVANE.INI", before);
    chmod(file.c_str(), 0444);
    ProgramLists& lists = m_state.Lists;
    GeneralSetupChoice choice;
    choice.bmpChange = true;
    choice.sndChange = true;
    // The inner handler checks the message and throws again, so that EXPECT_THROW can still check
    // the type.
    EXPECT_THROW(
        {
            try {
                SaveConfiguration(m_state, 30, choice);
            } catch (const vcl::Exception& error) {
                EXPECT_STREQ(error.what(), "Unable to write to Morvane.Ini");
                throw;
            }
        },
        vcl::Exception);
    EXPECT_EQ(Read("MORVANE.INI"), before);
    EXPECT_FALSE(m_state.Settings.BMPChange) << "the General Setup values are not taken";
    EXPECT_EQ(m_state.Settings.BtnSize, 38);
    EXPECT_FALSE(ISSOUNDHOOKINSTALLED());
    EXPECT_TRUE(m_host.ParameterCalls().empty()) << "the system hears nothing of a save that stopped before it";
}

} // namespace
