// The screen-saver switch and delay the dialog gives the system at its creation and at OK.
#include "config/FilePane.h"
#include "config/GeneralSetupPage.h"
#include "config/TabbedNotebook.h"
#include "tests/config/ConfigDlgFixture.h"

#include <QCheckBox>
#include <QSpinBox>

#include <functional>
#include <ostream>

namespace host {
void PrintTo(const RecordedParameterCall& call, std::ostream* os)
{
    *os << "{action " << call.action << ", " << call.uiParam << ", \"" << call.path << "\", flags " << call.flags << "}";
}
} // namespace host

namespace {

using configtest::ConfigDlgFixture;

// Switch and delay recorded in the profile, then both announced.
std::vector<host::RecordedParameterCall> Handover(win::UINT active, win::UINT seconds)
{
    return {{win::SPI_SETSCREENSAVEACTIVE, active, "", win::SPIF_UPDATEINIFILE},
            {win::SPI_SETSCREENSAVETIMEOUT, seconds, "", win::SPIF_UPDATEINIFILE},
            {win::SPI_SETSCREENSAVEACTIVE, active, "", win::SPIF_SENDWININICHANGE},
            {win::SPI_SETSCREENSAVETIMEOUT, seconds, "", win::SPIF_SENDWININICHANGE}};
}

class ScreenSaverSettingsTest : public ConfigDlgFixture {
protected:
    GeneralSetupPage& General() { return *m_dialog->GeneralSetup(); }
};

TEST_F(ScreenSaverSettingsTest, CreationGivesTheSystemTheStoredSwitchAndDelay)
{
    struct Case {
        const char* stored;
        win::UINT active;
        win::UINT seconds;
    };
    const Case cases[] = {
        {"SSChange=1\nSSTimer=5\n", 1, 300},
        {"SSChange=0\nSSTimer=5\n", 0, 300},
        {"", 0, 900}, // the defaults: off, 15 minutes
        // 72000 seconds do not fit the 16-bit delay: the system is given its largest value, not
        // the low 16 bits (6464 seconds, under two hours instead of twenty).
        {"SSChange=1\nSSTimer=1200\n", 1, 65535},
        {"SSChange=1\nSSTimer=1092\n", 1, 65520}, // the longest delay that fits
        {"SSChange=1\nSSTimer=1093\n", 1, 65535},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        WriteSettings(std::string("[WindowSettings]\n") + c.stored);
        m_host.ClearParameterCalls();
        MakeDialog();
        EXPECT_EQ(m_host.ParameterCalls(), Handover(c.active, c.seconds));
    }
}

TEST_F(ScreenSaverSettingsTest, OkGivesTheSystemTheSwitchOfTheCheckBoxAndTheDelayOfThePage)
{
    WriteSettings("[WindowSettings]\nSSChange=0\nSSTimer=5\n");
    MakeDialog();
    struct Step {
        const char* name;
        std::function<void()> during;
        int result;
        std::vector<host::RecordedParameterCall> expected;
    };
    const auto tick = [this] { General().SSCkBx()->click(); };
    const Step steps[] = {
        {"ticked", tick, vcl::mrOk, Handover(1, 300)},
        {"left as it is", [] {}, vcl::mrOk, Handover(1, 300)},
        {"ticked off, then Cancel", tick, vcl::mrCancel, {}},
        {"ticked off, delay 20 minutes",
         [&] {
             tick();
             m_dialog->DestNbk()->SetPageIndex(int(DestPage::ScreenSavers));
             m_dialog->Files()->TimerSpin()->setValue(20);
         },
         vcl::mrOk, Handover(0, 1200)},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        m_host.ClearParameterCalls();
        Show(step.during, step.result);
        EXPECT_EQ(m_host.ParameterCalls(), step.expected);
    }
    EXPECT_FALSE(m_state.Settings.SSChange);
    EXPECT_NE(SettingsText().find("SSTimer=20\r\n"), std::string::npos) << SettingsText();
}

} // namespace
