// The media player on the sim host's wave device: its modes and the buttons they enable, the
// device's errors in the application's error box, the end of a wave, keys and the buttons'
// accessible names.
#include "platform/vcl/TMediaPlayer.h"

#include "platform/vcl/Exception.h"
#include "platform/vcl/TForm.h"
#include "tests/support/SimMachine.h"

#include <QAccessible>
#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

using vcl::TMPBtnType;
using vcl::TMPModes;
using WaveState = host::SimHost::WaveState;

// The tests compare these wordings in full. The missing-file text is expected both as the
// exception's message when opening fails and as the box's text when playing fails.
constexpr const char* kNotFound = "The specified file cannot be found. Make sure the path and filename are correct.";
constexpr const char* kCannotPlay =
    "The file cannot be played on the specified MCI device. The file may be corrupt, or not in the correct format.";

// Gives each test a new form and player on the simulated machine, with two files that begin as
// waves and one that does not.
class TMediaPlayerTest : public testsupport::SimMachine {
protected:
    void SetUp() override
    {
        SimMachine::SetUp();
        // The length is passed because the header holds three NUL bytes: without the 16, the
        // string would end after "RIFF" and the 0x24 byte, five characters in.
        m_dir.Write("prefix/drive_c/WINDOWS/CHORD.WAV", std::string("RIFF\x24\0\0\0WAVEfmt ", 16));
        m_dir.Write("prefix/drive_c/WINDOWS/TADA.WAV", std::string("RIFF\x24\0\0\0WAVEfmt ", 16));
        // The name and path are good and only the content is wrong, which tells the "cannot be
        // played" error apart from the "cannot be found" one.
        m_dir.Write("prefix/drive_c/WINDOWS/README.WAV", "plain text, no RIFF header");
        m_form.emplace("TTestFrm", vcl::TBorderStyle::bsSingle, vcl::kBiSystemMenu);
        // The player is built on the form's client area and the fixture never deletes it, so treat
        // the pointer as dead once the form is reset.
        m_player = new vcl::TMediaPlayer(m_form->ClientArea());
    }
    void TearDown() override
    {
        // Teardown runs in the reverse order of SetUp: the widgets go first, then the simulated
        // machine they were made on.
        m_form.reset();
        SimMachine::TearDown();
    }

    QPushButton* Button(TMPBtnType type) const { return m_player->Button(type); }
    // The order Play, Pause, Stop is what every expected vector in the tests relies on.
    std::vector<bool> Enabled() const
    {
        return {Button(TMPBtnType::btPlay)->isEnabled(), Button(TMPBtnType::btPause)->isEnabled(),
                Button(TMPBtnType::btStop)->isEnabled()};
    }
    // Also checks that each box is an application error, so a box of another kind fails the test
    // even when its text matches.
    std::vector<std::string> Boxes() const
    {
        std::vector<std::string> texts;
        for (const auto& box : m_host.Boxes()) {
            EXPECT_EQ(box.kind, host::BoxKind::AppError);
            texts.push_back(box.text);
        }
        return texts;
    }
    // Turns the outcome of an open into a value: the message of a vcl::Exception, or "" when
    // nothing was thrown. Other exception types pass through and fail the test.
    std::string OpenError(const std::string& file)
    {
        m_player->SetFileName(file);
        try {
            m_player->Open();
        } catch (const vcl::Exception& error) {
            return error.what();
        }
        return {};
    }

    // Optional, so that the form is made in SetUp after the base class is ready and not together
    // with the fixture.
    std::optional<vcl::TForm> m_form;
    vcl::TMediaPlayer* m_player = nullptr;
};

TEST_F(TMediaPlayerTest, EachModeEnablesItsButtonsAndAPressWhereNoneActsDoesNothing)
{
    // Returns an action to run later, so the button is looked up when its step runs. A click tests
    // the button, which ignores it while disabled; steps that call Play or Stop directly test the
    // method in that same mode.
    const auto click = [this](TMPBtnType type) { return [this, type] { QTest::mouseClick(Button(type), Qt::LeftButton); }; };
    const auto open = [this] {
        m_player->SetFileName("C:\\WINDOWS\\CHORD.WAV");
        m_player->Open();
    };
    struct Step {
        const char* what;
        std::function<void()> action;
        TMPModes mode;
        WaveState wave;
        std::vector<bool> enabled; // Play, Pause, Stop
    };
    // The rows are one continuous session: each starts in the state the row before left, so moving
    // or removing one changes what later rows mean. For example, "Play goes on" needs the
    // preceding "Pause" to start from mpPaused.
    const Step steps[] = {
        {"made", [] {}, TMPModes::mpNotReady, WaveState::Closed, {false, false, false}},
        {"Play while closed", [this] { m_player->Play(); }, TMPModes::mpNotReady, WaveState::Closed, {false, false, false}},
        {"opened", open, TMPModes::mpStopped, WaveState::Stopped, {true, false, false}},
        {"Pause while stopped", click(TMPBtnType::btPause), TMPModes::mpStopped, WaveState::Stopped, {true, false, false}},
        {"Stop while stopped", [this] { m_player->Stop(); }, TMPModes::mpStopped, WaveState::Stopped, {true, false, false}},
        {"Play", click(TMPBtnType::btPlay), TMPModes::mpPlaying, WaveState::Playing, {false, true, true}},
        {"Play while playing", [this] { m_player->Play(); }, TMPModes::mpPlaying, WaveState::Playing, {false, true, true}},
        {"Pause", click(TMPBtnType::btPause), TMPModes::mpPaused, WaveState::Paused, {true, false, true}},
        {"Play goes on", click(TMPBtnType::btPlay), TMPModes::mpPlaying, WaveState::Playing, {false, true, true}},
        {"Stop", click(TMPBtnType::btStop), TMPModes::mpStopped, WaveState::Stopped, {true, false, false}},
        {"Play again", click(TMPBtnType::btPlay), TMPModes::mpPlaying, WaveState::Playing, {false, true, true}},
        {"the wave ends", [this] { m_host.FinishWave(); }, TMPModes::mpStopped, WaveState::Stopped, {true, false, false}},
        {"Play, Pause", [this] { m_player->Play(); m_player->Pause(); }, TMPModes::mpPaused, WaveState::Paused,
         {true, false, true}},
        {"Stop while paused", click(TMPBtnType::btStop), TMPModes::mpStopped, WaveState::Stopped, {true, false, false}},
        {"Play, reopened", [&] { m_player->Play(); open(); }, TMPModes::mpStopped, WaveState::Stopped, {true, false, false}},
        {"closed", [this] { m_player->Close(); }, TMPModes::mpNotReady, WaveState::Closed, {false, false, false}},
        {"closed again", [this] { m_player->Close(); }, TMPModes::mpNotReady, WaveState::Closed, {false, false, false}},
    };
    // After a mismatch the loop carries on, so the first step reported is the one to look at;
    // later ones may only inherit its wrong state.
    for (const Step& step : steps) {
        step.action();
        EXPECT_EQ(m_player->Mode(), step.mode) << step.what;
        EXPECT_EQ(m_host.CurrentWaveState(), step.wave) << step.what;
        EXPECT_EQ(Enabled(), step.enabled) << step.what;
    }
    // Presses and calls that have no effect must also be silent, so the whole session leaves no
    // error box.
    EXPECT_TRUE(m_host.Boxes().empty());
}

TEST_F(TMediaPlayerTest, AnOpenThatFailsRaisesTheDevicesTextAndLeavesThePlayerClosed)
{
    struct Case {
        const char* file;
        unsigned devices;
        // Empty means that the open is expected to succeed.
        std::string error;
    };
    const Case cases[] = {
        {"C:\\WINDOWS\\TADA.WAV", 1, ""},
        {"C:\\WINDOWS\\GONE.WAV", 1, kNotFound},
        {"C:\\WINDOWS\\README.WAV", 1, kCannotPlay},
        {"C:\\WINDOWS\\CHORD.WAV", 0,
         "There is no wave-audio device to play the file on. Make sure the sound server is running and has an output."},
    };
    for (const Case& c : cases) {
        // What was open before is closed by every open, also one that fails.
        m_host.SetWaveDevices(1);
        // Each case starts with CHORD.WAV open and playing. If that fails, the test stops, since a
        // closed player afterwards would prove nothing.
        ASSERT_EQ(OpenError("C:\\WINDOWS\\CHORD.WAV"), "");
        m_player->Play();
        // Set only now, because the opening of CHORD.WAV above needs a device. In the last case
        // the file is good, leaving the missing device as the only cause of the error.
        m_host.SetWaveDevices(c.devices);
        EXPECT_EQ(OpenError(c.file), c.error) << c.file;
        const bool opened = c.error.empty();
        EXPECT_EQ(m_player->Mode(), opened ? TMPModes::mpStopped : TMPModes::mpNotReady) << c.file;
        // For TADA.WAV the host must name the new file and not CHORD.WAV; after a failure it must
        // name none.
        EXPECT_EQ(m_host.OpenedWave(), opened ? c.file : "") << c.file;
        EXPECT_EQ(Enabled(), (std::vector<bool>{opened, false, false})) << c.file;
        EXPECT_EQ(m_player->FileName(), c.file) << "the name stays for the next open";
    }
}

TEST_F(TMediaPlayerTest, AFileGoneSinceItWasOpenedGivesTheErrorBoxWhenPlayed)
{
    m_player->SetFileName("C:\\WINDOWS\\TADA.WAV");
    m_player->Open();
    // Removed after a successful open, so the loss first shows when Play is pressed.
    std::filesystem::remove(WindowsDir() / "TADA.WAV");
    // Pressed through the button, where the failure is expected to end in a box and not to reach
    // the test as an exception.
    QTest::mouseClick(Button(TMPBtnType::btPlay), Qt::LeftButton);
    EXPECT_EQ(Boxes(), std::vector<std::string>{kNotFound});
    // Unlike a failed open, a failed play leaves the player open and stopped, with Play enabled
    // for another try.
    EXPECT_EQ(m_player->Mode(), TMPModes::mpStopped);
    EXPECT_EQ(Enabled(), (std::vector<bool>{true, false, false}));
}

TEST_F(TMediaPlayerTest, TheButtonsAreReachedByTabPressedByKeysAndNamedForScreenReaders)
{
    m_player->SetFileName("C:\\WINDOWS\\CHORD.WAV");
    m_player->Open();
    m_form->show();
    // Focus and Tab need an active window, so the test stops here if the form does not become one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&*m_form));
    Button(TMPBtnType::btPlay)->setFocus();
    QTest::keyClick(Button(TMPBtnType::btPlay), Qt::Key_Space);
    EXPECT_EQ(m_player->Mode(), TMPModes::mpPlaying) << "Space presses Play";
    // Play is disabled now and the focus has moved on; Tab goes from Pause to Stop.
    Button(TMPBtnType::btPause)->setFocus();
    // Sent to whichever widget really holds the focus, so the step also fails if Pause did not
    // take it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Button(TMPBtnType::btStop));
    QTest::keyClick(Button(TMPBtnType::btStop), Qt::Key_Return);
    EXPECT_EQ(m_player->Mode(), TMPModes::mpStopped) << "Enter presses Stop";

    QAccessibleInterface* player = QAccessible::queryAccessibleInterface(m_player);
    ASSERT_TRUE(player);
    std::vector<std::pair<QString, bool>> heard;
    for (int i = 0; i < player->childCount(); ++i) {
        QAccessibleInterface* child = player->child(i);
        EXPECT_EQ(child->role(), QAccessible::Button);
        // The state carries a disabled flag, negated here so that true means enabled. The player
        // was just stopped, hence Play alone is true.
        heard.emplace_back(child->text(QAccessible::Name), !child->state().disabled);
    }
    // Comparing the whole list fixes the order and the number of children as well as their names.
    EXPECT_EQ(heard, (std::vector<std::pair<QString, bool>>{{"Play", true}, {"Pause", false}, {"Stop", false}}));
}

} // namespace
