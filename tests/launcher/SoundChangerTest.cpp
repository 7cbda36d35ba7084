// The sound changer on the sim machine, without a window: which wave each event gets, what
// reaches WIN.INI, and when its interval lets it change.
#include "launcher/SoundChanger.h"

#include "core/ProgramState.h"
#include "core/StoredLists.h"
#include "core/TimeOfDay.h"
#include "platform/vcl/TApplication.h"
#include "platform/vcl/TIniFile.h"
#include "platform/win/Profile.h"
#include "tests/support/SimMachine.h"

#include <gmock/gmock.h>

#include <sys/stat.h>

namespace {

using ::testing::ElementsAre;

// The seven events' keys with a description of their own, as a fresh WIN.INI has them.
constexpr const char* kStandardSounds = "[sounds]\n"
                                        "SystemAsterisk=chord.wav,Asterisk\n"
                                        "SystemDefault=ding.wav,Default Beep\n"
                                        "SystemExclamation=chord.wav,Exclamation\n"
                                        "SystemExit=chimes.wav,Windows Exit\n"
                                        "SystemHand=chord.wav,Critical Stop\n"
                                        "SystemQuestion=chord.wav,Question\n"
                                        "SystemStart=tada.wav,Windows Start\n";

// The changer reads the waves from the outline, its random numbers from m_state.Picks and the time
// of its last change from m_state.SoundTimeBase. Tests steer it through these three and read the
// result from WIN.INI.
class SoundChangerTest : public testsupport::SimMachine {
protected:
    // A fresh program state at noon over these settings and stored sound sections, as the bar's
    // creation and the dialog's leave it; every wave named in the sections ("C:\WINDOWS\NAME.WAV")
    // is made.
    SoundChanger& Start(const std::string& settings, const std::string& soundSections,
                        const std::string& winIni = kStandardSounds)
    {
        // Finds each path under C:\WINDOWS in the sections and makes its file. A path elsewhere,
        // such as C:\GONE\X.WAV, is not made, which is how a test names a missing wave.
        for (std::size_t at = soundSections.find("C:\\WINDOWS\\"); at != std::string::npos;
             at = soundSections.find("C:\\WINDOWS\\", at + 1)) {
            // 11 is the length of "C:\WINDOWS\", so the name runs from there to the end of the
            // line. On a last line without a line break the length is cut off at the end of the
            // text.
            const std::size_t name = at + 11;
            m_dir.Write("prefix/drive_c/WINDOWS/" + soundSections.substr(name, soundSections.find('\n', name) - name), "RIFF");
        }
        m_dir.Write("prefix/drive_c/WINDOWS/MORVANE.INI",
                    testsupport::ToCrlf("[WindowSettings]\n" + settings + "\nSndChange=1\n" + soundSections));
        // WIN.INI must be in place before LoadOutline, which reads it together with the settings
        // file.
        m_dir.Write("prefix/drive_c/WINDOWS/WIN.INI", testsupport::ToCrlf(winIni));
        m_host.ClearBoxes();
        m_host.SetTime(12, 0);
        m_state = ProgramState();
        m_state.Settings = WindowSettings::Read("C:\\WINDOWS");
        m_state.Picks.InitPickTable();
        // The base is in seconds since midnight: noon is half a day, 0.5 * 86400 = 43200. It takes
        // the host's time, which therefore has to be set first.
        m_state.SoundTimeBase = TimeOfDay() * 86400.0;
        LoadOutline();
        return m_changer;
    }

    // The outline read anew, as over a settings file changed since.
    void LoadOutline()
    {
        // Cleared first, so the outline holds only the rows of this reading when a test loads it a
        // second time.
        m_state.Lists.Sounds.Clear();
        m_state.Lists.Sounds.Load(vcl::TIniFile(kSettingsFile), vcl::TIniFile("Win.ini"));
    }

    std::string Sound(const char* key) const
    {
        // The value comes back whole, as "wave,description", and "(none)" stands for a key that is
        // missing.
        char value[256];
        win::GetPrivateProfileString("sounds", key, "(none)", value, sizeof value, "win.ini");
        return value;
    }

    SoundChanger m_changer{m_state, m_state.Lists.Sounds};
};

TEST_F(SoundChangerTest, EachEventWithWavesTakesOneOfThemAtRandomAndTheRestStayAsTheyWere)
{
    struct Case {
        const char* name;
        const char* settings;
    };
    // The expected numbers are the same in both cases, since MethodChng=1 must not alter how a
    // sound is chosen.
    for (const Case& c : {Case{"at random", ""}, Case{"in turn, which sounds ignore", "MethodChng=1"}}) {
        SCOPED_TRACE(c.name);
        auto& changer = Start(c.settings, "[sounds.SystemStart]\n0=C:\\WINDOWS\\ONE.WAV\n1=C:\\WINDOWS\\TWO.WAV\n"
                                      "2=C:\\WINDOWS\\THREE.WAV\n"
                                      "[sounds.SystemExit]\nx=C:\\WINDOWS\\ONLY.WAV\n",
                          "[sounds]\nSystemStart=tada.wav,Windows Start\nSystemExit=chimes.wav,Windows Exit\nMailBeep=x.wav\n");
        const char* waves[] = {"C:\\WINDOWS\\ONE.WAV", "C:\\WINDOWS\\TWO.WAV", "C:\\WINDOWS\\THREE.WAV"};
        for (int change = 0; change < 5; ++change) {
            // A copy of the sequence runs ahead of the changer: it gives the same numbers without
            // moving the shared counter.
            PickSequence expected = m_state.Picks;
            // Table order: SystemExit (one wave) takes its number before SystemStart.
            EXPECT_EQ(expected.RandomPick(1), 0);
            const int k = expected.RandomPick(3) + 1;
            // Puts the last change at 1000 s before midnight, 44200 s before the sim machine's
            // noon, so the interval is over. It is set in every round because a change moves the
            // base to the current time.
            m_state.SoundTimeBase = -1000;
            changer.Change();
            EXPECT_EQ(Sound("SystemStart"), std::string(waves[k - 1]) + ",Windows Start");
            EXPECT_EQ(Sound("SystemExit"), "C:\\WINDOWS\\ONLY.WAV,Windows Exit");
            // Equal counters show that exactly two numbers were used, one for each event with
            // waves.
            EXPECT_EQ(m_state.Picks.PickCounter, expected.PickCounter);
        }
        EXPECT_EQ(Sound("MailBeep"), "x.wav") << "no event of the seven";
        // An event without a key in WIN.INI doesn't get one from the change.
        EXPECT_EQ(Sound("SystemAsterisk"), "(none)");
    }
}

TEST_F(SoundChangerTest, SevenEventsWithWavesTakeSevenNumbersInTheTableOrder)
{
    std::string sections;
    // The sections are stored in the reverse of the order in kStandardSounds, so numbers handed
    // out in file order would give other waves than those expected below.
    for (const char* key : {"SystemStart", "SystemQuestion", "SystemHand", "SystemExit", "SystemExclamation",
                            "SystemDefault", "SystemAsterisk"})
        sections += std::string("[sounds.") + key + "]\n0=C:\\WINDOWS\\" + key + "1.WAV\n1=C:\\WINDOWS\\" + key + "2.WAV\n";
    auto& changer = Start("", sections);
    // Copied before the change, while the counter still stands where the changer will begin.
    PickSequence expected = m_state.Picks;
    m_state.SoundTimeBase = -1000;
    changer.Change();
    // Each pass draws the event's number from the copy, so this loop has to run in the table's
    // order too. A draw of 0 means the wave ending in 1.WAV, a draw of 1 the one ending in 2.WAV.
    for (const SoundEvent& event : kSoundEvents)
        EXPECT_EQ(Sound(event.name), std::string("C:\\WINDOWS\\") + event.name + std::to_string(expected.RandomPick(2) + 1) +
                                         ".WAV," + event.description);
    EXPECT_EQ(m_state.Picks.PickCounter, expected.PickCounter);
}

TEST_F(SoundChangerTest, AnEventWithoutWavesIsNotWrittenUntilItHadOneBefore)
{
    // SystemHand's one stored wave is gone, so its event row has no wave rows.
    auto& changer = Start("", "[sounds.SystemStart]\n0=C:\\WINDOWS\\TADA.WAV\n[sounds.SystemHand]\n0=C:\\GONE\\X.WAV\n");
    // 13 rows are the seven events and six waves.
    ASSERT_EQ(m_state.Lists.Sounds.Count(), 13) << "seven events, SystemHand without waves";
    m_state.SoundTimeBase = -1000;
    changer.Change();
    EXPECT_EQ(Sound("SystemStart"), "C:\\WINDOWS\\TADA.WAV,Windows Start");
    EXPECT_EQ(Sound("SystemHand"), "chord.wav,Critical Stop");

    // Now SystemStart's wave is gone too, and WIN.INI names another.
    std::filesystem::remove(WindowsDir() / "TADA.WAV");
    // Another value is put in WIN.INI so that writing the old one again can be seen.
    win::WritePrivateProfileString("sounds", "SystemStart", "other.wav,Windows Start", "win.ini");
    LoadOutline();
    // One wave row fewer than before. The event row of SystemStart itself stays.
    ASSERT_EQ(m_state.Lists.Sounds.Count(), 12);
    // The first change moved the base to noon, where the clock still stands, so without this the
    // second call would be too early.
    m_state.SoundTimeBase = -1000;
    changer.Change();
    EXPECT_EQ(Sound("SystemStart"), "C:\\WINDOWS\\TADA.WAV,Windows Start") << "the value chosen before, written again";
    // SystemHand has never had a wave chosen, so there is no earlier value to write.
    EXPECT_EQ(Sound("SystemHand"), "chord.wav,Critical Stop");
}

TEST_F(SoundChangerTest, NamesThatOnlyShareAnEventsStartTakeNoneOfItsWaves)
{
    // "System" is kept as an event (it occurs in the events' names) and its wave counts for the
    // first event, but no row carries that event's own key.
    auto& changer = Start("", "", "[sounds]\nSystem=x.wav\n");
    // One event row for "System" and one row for its wave x.wav.
    ASSERT_EQ(m_state.Lists.Sounds.Count(), 2);
    m_state.SoundTimeBase = -1000;
    changer.Change();
    EXPECT_EQ(Sound("SystemAsterisk"), "(none)");
    EXPECT_EQ(Sound("System"), "x.wav");
    EXPECT_EQ(m_state.Picks.PickCounter, 1) << "the count was there, so a number was taken";

    // A later name of the same start counts three waves for SystemAsterisk, which has one row of
    // its own: only that row is ever taken.
    struct Case {
        std::int16_t drawn;
        const char* expected;
    };
    // The count is three, so the draws 0, 1 and 2 pass through the remainder unchanged. Only 0
    // meets the event's own row; for 1 and 2 no wave is taken and WIN.INI keeps chord.wav.
    for (const Case& c : {Case{0, "C:\\WINDOWS\\A.WAV,Asterisk"}, Case{1, "chord.wav,Asterisk"}, Case{2, "chord.wav,Asterisk"}}) {
        SCOPED_TRACE(c.drawn);
        auto& again = Start("", "[sounds.SystemAsterisk]\n0=C:\\WINDOWS\\A.WAV\n[sounds.SystemAsteriskSystem]\n"
                                "0=C:\\WINDOWS\\B.WAV\n1=C:\\WINDOWS\\C.WAV\n2=C:\\WINDOWS\\D.WAV\n",
                            "[sounds]\nSystemAsteriskSystem=\nSystemAsterisk=chord.wav,Asterisk\n");
        // Two event rows, one wave for SystemAsterisk and three for SystemAsteriskSystem.
        ASSERT_EQ(m_state.Lists.Sounds.Count(), 6);
        // With the same value in every entry the draw doesn't depend on where the counter stands.
        m_state.Picks.PickTable.fill(c.drawn);
        m_state.SoundTimeBase = -1000;
        again.Change();
        EXPECT_EQ(Sound("SystemAsterisk"), c.expected);
    }
}

TEST_F(SoundChangerTest, ChangesOnlyAfterTheIntervalOrWhenTheClockIsBeforeTheLastChange)
{
    struct Case {
        const char* name;
        int hour, minute, second;
        bool changes;
    };
    // The interval must be exceeded: 60 s with SndTimer=60 is too early, 61 s is enough. At
    // 00:00:05 the time is 5 against a base of 43200, and a clock that has gone back also lets the
    // change happen.
    const Case cases[] = {
        {"10 s after the last change", 12, 0, 10, false},
        {"60 s after it", 12, 1, 0, false},
        {"61 s after it", 12, 1, 1, true},
        {"after midnight, which is before the last change", 0, 0, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& changer = Start("SndTimer=60", "[sounds.SystemStart]\n0=C:\\WINDOWS\\TADA.WAV\n");
        // Set after Start, whose noon is the time of the last change.
        m_host.SetTime(c.hour, c.minute, c.second);
        changer.Change();
        EXPECT_EQ(Sound("SystemStart"), c.changes ? "C:\\WINDOWS\\TADA.WAV,Windows Start" : "tada.wav,Windows Start");
        // A change moves the base to its own time, 43261 at 12:01:01 and 5 after midnight. Without
        // one the base stays at noon, so early calls don't put off the next change.
        EXPECT_EQ(m_state.SoundTimeBase, c.changes ? c.hour * 3600 + c.minute * 60 + c.second : 12 * 3600);
    }
}

TEST_F(SoundChangerTest, ARefusedWriteShowsTheErrorAndLeavesWinIniAndTheTimeBase)
{
    auto& changer = Start("", "[sounds.SystemStart]\n0=C:\\WINDOWS\\TADA.WAV\n[sounds.SystemAsterisk]\n0=C:\\WINDOWS\\A.WAV\n");
    const auto winIni = WindowsDir() / "WIN.INI";
    const std::string before = testsupport::ReadFile(winIni);
    // A read-only WIN.INI makes the write fail.
    chmod(winIni.c_str(), 0444);
    m_state.SoundTimeBase = -1000;
    // The call runs under Guard, so the failure ends in the application's error box and does not
    // leave the test.
    vcl::Application().Guard([&] { changer.Change(); });
    // Two events have waves but there is a single box: the first refused write ends the whole
    // change.
    ASSERT_EQ(m_host.Boxes().size(), 1u);
    EXPECT_EQ(m_host.Boxes()[0].kind, host::BoxKind::AppError);
    EXPECT_EQ(m_host.Boxes()[0].text, "Unable to write to Win.ini");
    EXPECT_EQ(testsupport::ReadFile(winIni), before);
    // With the base unmoved the interval still counts as over, so a later call can try again.
    EXPECT_EQ(m_state.SoundTimeBase, -1000);
    EXPECT_THAT(m_host.EventWaves(), ElementsAre("C:\\WINDOWS\\chord.wav")) << "the error box plays SystemHand's wave";
}

TEST_F(SoundChangerTest, WritingWinIniSoundsTellsTheHost)
{
    auto& changer = Start("", "[sounds.SystemStart]\n0=C:\\WINDOWS\\TADA.WAV\n");
    const int before = m_host.EventSoundsChanges();
    m_state.SoundTimeBase = -1000;
    changer.Change();
    // Only an increase is asked for, since a change may write more than one entry.
    EXPECT_GT(m_host.EventSoundsChanges(), before);
    const int afterChange = m_host.EventSoundsChanges();
    win::WritePrivateProfileString("Desktop", "Wallpaper", "x.bmp", "win.ini");
    win::WritePrivateProfileString("sounds", "SystemStart", "x.wav", "MORVANE.INI");
    EXPECT_EQ(m_host.EventSoundsChanges(), afterChange) << "other sections and other files are not the event sounds";
    // Section and file name count in any case of letters, and a single write is told exactly once.
    win::WritePrivateProfileString("Sounds", "SystemStart", "x.wav", "WIN.INI");
    EXPECT_EQ(m_host.EventSoundsChanges(), afterChange + 1);
}

} // namespace
