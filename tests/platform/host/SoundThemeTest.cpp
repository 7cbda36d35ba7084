// WIN.INI [sounds] mirrored into the freedesktop sound theme in a temporary data folder.
#include "platform/host/desktop/DesktopHost.h"
#include "platform/host/desktop/SoundTheme.h"
#include "platform/win/Profile.h"
#include "tests/platform/host/CategoryLog.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/SimMachine.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <optional>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using testsupport::ScopedEnv;

// Runs the sound theme's writer against a temporary prefix and data folder and then inspects what
// it left on disk. A test fills the [sounds] entries through SetSound, calls SoundTheme::Write,
// and compares the index with the text below and the links with the waves they should point to.
// Linked reads one link of the theme, while Contents lists a whole folder so that foreign files
// can be compared before and after. The data folder's variable has to be set before a write, since
// the theme's place is found from it. The last test goes through DesktopHost and the event loop
// instead of calling the writer itself.
constexpr const char* kIndex = "[Sound Theme]\nName=Tessaly\nComment=The system sounds chosen in Tessaly\n"
                               "Directories=stereo\n\n[stereo]\nOutputProfile=stereo\n";

class SoundThemeTest : public testsupport::SimMachine {
protected:
    void SetUp() override
    {
        // The base set-up comes first, and the data folder is then moved under m_dir, so that the
        // themes written here stay out of the user's own data folder.
        SimMachine::SetUp();
        m_data.emplace("XDG_DATA_HOME", (m_dir.Path() / "data").string());
        // Four bytes are enough, because the theme links a wave without decoding it. The names
        // differ in case from the entries used below, so that finding them takes a lookup that
        // ignores case.
        m_dir.Write("prefix/drive_c/WINDOWS/chord.wav", "RIFF");
        m_dir.Write("prefix/drive_c/WINDOWS/DING.WAV", "RIFF");
        m_dir.Write("prefix/drive_c/SOUNDS/Error.wav", "RIFF");
    }

    // A null value deletes the key, as in the Windows call. A failed ASSERT here marks the test as
    // failed but returns from this helper alone, so the test's next line still runs.
    void SetSound(const char* event, const char* value) { ASSERT_TRUE(win::WritePrivateProfileString("sounds", event, value, "win.ini")); }

    fs::path Theme() const { return m_dir.Path() / "data/sounds/tessaly"; }
    fs::path Drive(const char* relative) const { return m_dir.Path() / "prefix/drive_c" / relative; }

    // The link's target, or nothing when no link is there.
    std::optional<fs::path> Linked(const char* name) const
    {
        std::error_code error;
        // The status is that of the link itself, not of its target, so a link whose wave is gone
        // still counts as a link. A plain file under the same name reads as nothing.
        const fs::path link = Theme() / "stereo" / (std::string(name) + ".wav");
        if (!fs::is_symlink(fs::symlink_status(link, error)))
            return std::nullopt;
        return fs::read_symlink(link, error);
    }

    // Optional, so that SetUp can fill it once the folder's path is known and a test can drop it
    // early.
    std::optional<ScopedEnv> m_data;
};

TEST_F(SoundThemeTest, LinksEachEventsWaveThatExists)
{
    // A value is a file name, a comma and a description. A bare name is looked for in the Windows
    // folder, blanks around it are dropped, and the link carries the spelling on disk: CHORD.WAV
    // gives WINDOWS/chord.wav. A missing file, an empty name, a folder and an unknown drive each
    // give no link.
    const struct {
        const char* event;
        const char* value;
        const char* name;
        std::optional<fs::path> target;
    } rows[] = {
        {"SystemAsterisk", "CHORD.WAV,Asterisk", "dialog-information", Drive("WINDOWS/chord.wav")},
        {"SystemExclamation", "C:\\WINDOWS\\GONE.WAV,Exclamation", "dialog-warning", std::nullopt},
        {"SystemHand", "c:\\sounds\\error.wav,Critical Stop", "dialog-error", Drive("SOUNDS/Error.wav")},
        {"SystemQuestion", " ding.wav ,Question", "dialog-question", Drive("WINDOWS/DING.WAV")},
        {"SystemDefault", ",Default Beep", "bell", std::nullopt},
        {"SystemStart", "C:\\WINDOWS,Windows Start", "desktop-login", std::nullopt},
        {"SystemExit", "Q:\\NODRIVE\\CHIMES.WAV,Windows Exit", "desktop-logout", std::nullopt},
    };
    for (const auto& row : rows)
        SetSound(row.event, row.value);
    // The seven entries are set before a single write, so that those without a usable wave are
    // shown not to stop the others.
    ASSERT_TRUE(host::SoundTheme::Write(m_layerEvents));

    EXPECT_EQ(testsupport::ReadFile(Theme() / "index.theme"), kIndex);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.event);
        EXPECT_EQ(Linked(row.name), row.target);
    }
    // Nothing but the index and the links is left behind.
    std::vector<fs::path> entries;
    // The iterator does not go into linked folders, and its order is unspecified, hence the sort
    // before the comparison.
    for (const auto& entry : fs::recursive_directory_iterator(Theme()))
        entries.push_back(entry.path().lexically_relative(Theme()));
    std::sort(entries.begin(), entries.end());
    // Three of the seven rows have a target, which with the index and stereo makes five entries. A
    // temporary file left by the write would be a sixth.
    EXPECT_EQ(entries, (std::vector<fs::path>{"index.theme", "stereo", "stereo/dialog-error.wav",
                                              "stereo/dialog-information.wav", "stereo/dialog-question.wav"}));
}

TEST_F(SoundThemeTest, FollowsChangedRemovedAndVanishedWaves)
{
    SetSound("SystemAsterisk", "chord.wav,Asterisk");
    SetSound("SystemHand", "C:\\SOUNDS\\ERROR.WAV,Critical Stop");
    SetSound("SystemQuestion", "DING.WAV,Question");
    ASSERT_TRUE(host::SoundTheme::Write(m_layerEvents));
    // Without this check the missing links expected below would also pass if they had never been
    // made.
    ASSERT_TRUE(Linked("dialog-information") && Linked("dialog-error") && Linked("dialog-question"));

    // Three kinds of change go into one rewrite: the entry stays but its wave is deleted, the
    // entry names another wave, and the entry itself is deleted.
    fs::remove(Drive("WINDOWS/chord.wav"));
    SetSound("SystemHand", "DING.WAV,Critical Stop");
    SetSound("SystemQuestion", nullptr);
    ASSERT_TRUE(host::SoundTheme::Write(m_layerEvents));
    EXPECT_EQ(Linked("dialog-information"), std::nullopt);
    EXPECT_EQ(Linked("dialog-error"), Drive("WINDOWS/DING.WAV"));
    EXPECT_EQ(Linked("dialog-question"), std::nullopt);
}

TEST_F(SoundThemeTest, FallsBackToTheHomeDataFolderAndFailsWithoutOne)
{
    // The fixture's setting ends before the variable is unset, so that its end cannot disturb the
    // one made here.
    m_data.reset();
    ScopedEnv dataHome("XDG_DATA_HOME", std::nullopt);
    ScopedEnv home("HOME", (m_dir.Path() / "home").string());
    EXPECT_EQ(host::SoundTheme::Folder(), m_dir.Path() / "home/.local/share/sounds/tessaly");
    // The data folder is a file: nothing can be written there.
    m_dir.Write("home/.local/share/sounds", "");
    // The theme's folder would have to be created below sounds, which is now a plain file, so the
    // write has to report failure.
    EXPECT_FALSE(host::SoundTheme::Write(m_layerEvents));
}

// Each entry below the folder with what it holds: a link's target, a file's bytes.
std::vector<std::string> Contents(const fs::path& folder)
{
    std::vector<std::string> contents;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const auto name = entry.path().lexically_relative(folder).string();
        // Links are asked about first, because is_regular_file follows them and would list a link
        // to a wave as a file.
        if (entry.is_symlink())
            contents.push_back(name + " -> " + fs::read_symlink(entry.path()).string());
        else if (entry.is_regular_file())
            contents.push_back(name + ": " + testsupport::ReadFile(entry.path()));
        else
            contents.push_back(name + "/");
    }
    std::sort(contents.begin(), contents.end());
    return contents;
}

// Links another process planted where the theme writes: the theme writes through none of them
// and deletes nothing of theirs, and the sound log says why it wrote no theme.
TEST_F(SoundThemeTest, NeverWritesOrDeletesThroughALinkItDidNotMake)
{
    // Each plant puts a link at a place the writer uses, leading to a folder or file that is not
    // the theme's.
    const struct {
        const char* what;
        // Plants the link; the theme's folder is made beforehand.
        std::function<void(const fs::path& theme, const fs::path& elsewhere)> plant;
        bool written;
        const char* logged; // what the sound log names, or nothing
    } rows[] = {
        {"the theme's folder is a link",
         [](const fs::path& theme, const fs::path& elsewhere) {
             // The real folder has to go first, since a link cannot be created under a name
             // already taken.
             fs::remove_all(theme);
             fs::create_directory_symlink(elsewhere, theme);
         },
         false, "sounds/tessaly is not a real folder"},
        {"stereo/ is a link",
         [](const fs::path& theme, const fs::path& elsewhere) { fs::create_directory_symlink(elsewhere, theme / "stereo"); },
         false, "tessaly/stereo is not a real folder"},
        {"a link at the index's temporary name",
         [](const fs::path& theme, const fs::path& elsewhere) {
             // The process number is part of the temporary name. Write runs in this same process,
             // so getpid gives the very name it will use.
             fs::create_symlink(elsewhere / "bell.wav", theme / (".index.theme." + std::to_string(getpid())));
         },
         false, ".index.theme."},
    };
    SetSound("SystemAsterisk", "chord.wav,Asterisk");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const fs::path elsewhere = m_dir.Path() / "elsewhere";
        // On a link, remove_all deletes the link and not what it leads to, so the first row's link
        // is cleared away before the next row starts.
        fs::remove_all(Theme());
        fs::remove_all(elsewhere);
        // The files bear the names the theme itself uses, so a write or a deletion that went
        // through the link would show in Contents.
        m_dir.Write("elsewhere/dialog-information.wav", "theirs");
        m_dir.Write("elsewhere/bell.wav", "theirs too");
        m_dir.Write("elsewhere/index.theme", "their index");
        const auto before = Contents(elsewhere);
        fs::create_directories(Theme());
        row.plant(Theme(), elsewhere);
        // Opened after the planting and just before the write, so the lines it gathers belong to
        // this row.
        const hosttest::CategoryLog log("tessaly.sound");
        EXPECT_EQ(host::SoundTheme::Write(m_layerEvents), row.written);
        EXPECT_EQ(Contents(elsewhere), before);
        EXPECT_FALSE(log.Mentioning(row.logged).isEmpty()) << log.Lines().join('\n').toStdString();
    }
}

// In stereo/ the theme's own are the links of the seven names; a file someone put there under
// one of them is neither replaced nor deleted, and another name is left alone.
TEST_F(SoundThemeTest, ReplacesAndRemovesOnlyItsOwnLinks)
{
    m_dir.Write("data/sounds/tessaly/stereo/dialog-information.wav", "the user's");
    m_dir.Write("data/sounds/tessaly/stereo/bell.wav", "the user's too");
    m_dir.Write("data/sounds/tessaly/stereo/other.wav", "another name");
    SetSound("SystemAsterisk", "chord.wav,Asterisk");
    SetSound("SystemHand", "C:\\SOUNDS\\ERROR.WAV,Critical Stop");
    // An entry without a file name asks for no link. For SystemDefault that would mean clearing
    // bell.wav, which is a plain file here and has to survive.
    for (const char* none : {"SystemDefault", "SystemExclamation", "SystemQuestion"})
        SetSound(none, ",none");
    // A name taken by the user's file does not make the write fail. The other link, dialog-error,
    // is still made.
    EXPECT_TRUE(host::SoundTheme::Write(m_layerEvents));
    EXPECT_EQ(Contents(Theme() / "stereo"),
              (std::vector<std::string>{"bell.wav: the user's too", "dialog-error.wav -> " + Drive("SOUNDS/Error.wav").string(),
                                        "dialog-information.wav: the user's", "other.wav: another name"}));
}

// WIN.INI [sounds] is written a key at a time; the theme is written once the event loop runs.
TEST_F(SoundThemeTest, TheDesktopHostWritesTheThemeOnceTheEventLoopRuns)
{
    // Qt keeps references to argc and argv, so they are declared before the application and
    // outlive it.
    int argc = 1;
    char name[] = "theme-test";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    SetSound("SystemAsterisk", "chord.wav,Asterisk");
    host::DesktopHost desktop;
    desktop.SetEvents(&m_layerEvents);
    for (int i = 0; i < 7; ++i)
        desktop.Audio().EventSoundsChanged();
    // Seven notices in a row have written nothing yet; one pass of the event loop then has to
    // bring both the index and the link.
    EXPECT_FALSE(fs::exists(Theme() / "index.theme"));
    QCoreApplication::processEvents();
    EXPECT_EQ(testsupport::ReadFile(Theme() / "index.theme"), kIndex);
    EXPECT_EQ(Linked("dialog-information"), Drive("WINDOWS/chord.wav"));
}

} // namespace
