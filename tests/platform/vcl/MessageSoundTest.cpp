// Message boxes play the wave WIN.INI [sounds] names for their kind, as the machine's beep does.
#include "platform/vcl/MessageDlg.h"

#include "platform/vcl/Exception.h"
#include "platform/vcl/TApplication.h"
#include "platform/win/System.h"
#include "tests/support/SimMachine.h"

#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Gives each test a WIN.INI whose entries differ in form: spaces around the equals sign, a full
// path, a drive without a folder, a relative folder, no description, and an empty wave name. The
// text after the comma is a description and must not end up in the path.
class MessageSoundTest : public testsupport::SimMachine {
protected:
    void SetUp() override
    {
        SimMachine::SetUp();
        m_dir.Write("prefix/drive_c/WINDOWS/WIN.INI", "[Sounds]\r\n"
                                                       "SystemAsterisk = chord.wav,Asterisk\r\n"
                                                       "SystemDefault=C:\\SOUNDS\\DING.WAV,Default Beep\r\n"
                                                       "SystemExclamation=D:ALERT.WAV\r\n"
                                                       "SystemHand=WAVES\\STOP.WAV,Critical Stop\r\n"
                                                       "SystemQuestion=,Question\r\n");
    }
};

TEST_F(MessageSoundTest, EachKindOfBoxPlaysItsEventsWave)
{
    // An empty list of played waves means that the kind has to stay silent.
    struct Case {
        const char* name;
        std::function<void()> show;
        std::vector<std::string> played;
    };
    vcl::TApplication application;
    // A name with neither drive nor folder gets the Windows directory in front; the other forms
    // reach the host as written.
    const std::vector<Case> cases = {
        {"information: a bare name is in the Windows directory",
         [] { vcl::MessageDlg("x", vcl::TMsgDlgType::mtInformation); }, {"C:\\WINDOWS\\chord.wav"}},
        {"warning: a drive alone is a path", [] { vcl::MessageDlg("x", vcl::TMsgDlgType::mtWarning); }, {"D:ALERT.WAV"}},
        {"error: a relative folder is a path", [] { vcl::MessageDlg("x", vcl::TMsgDlgType::mtError); },
         {"WAVES\\STOP.WAV"}},
        {"plain", [] { vcl::MessageDlg("x", vcl::TMsgDlgType::mtCustom); }, {"C:\\SOUNDS\\DING.WAV"}},
        {"the application's error box",
         [&application] { application.ShowException(vcl::Exception("Unable to write to x")); }, {"WAVES\\STOP.WAV"}},
        {"an event without a wave", [] { win::MessageBeep(win::MB_ICONQUESTION); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The host's list keeps growing across the cases, so the count taken before the box marks
        // where this case's own waves begin.
        const std::size_t before = m_host.EventWaves().size();
        c.show();
        const std::vector<std::string> played(m_host.EventWaves().begin() + long(before), m_host.EventWaves().end());
        EXPECT_EQ(played, c.played);
    }
}

TEST_F(MessageSoundTest, AnEventMissingFromWinIniIsSilent)
{
    // This replaces the fixture's file, so the entries for the hand and default events are gone.
    m_dir.Write("prefix/drive_c/WINDOWS/WIN.INI", "[sounds]\r\nSystemStart=tada.wav\r\n");
    win::MessageBeep(win::MB_ICONHAND);
    win::MessageBeep(win::MB_OK);
    EXPECT_THAT(m_host.EventWaves(), IsEmpty());
    // The file changes between two beeps of the same program, so the new entry is heard only if
    // the beep looks it up again. The final check covers the whole list, which also proves the
    // first two beeps added nothing.
    m_dir.Write("prefix/drive_c/WINDOWS/WIN.INI", "[sounds]\r\nSystemDefault=ding.wav\r\n");
    win::MessageBeep(0x0070); // a kind Windows has no sound of its own for: the default beep
    EXPECT_THAT(m_host.EventWaves(), ElementsAre("C:\\WINDOWS\\ding.wav"));
}

} // namespace
