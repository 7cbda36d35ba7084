/*
 * Puts the configuration dialog on a simulated machine, with a DDE server answering as Program
 * Manager from a table of replies. A test writes the settings and serves the groups first, then
 * makes the dialog and shows it, because the settings are read once, when the dialog is made. The
 * server runs on a thread of its own and shares the reply table with the test's thread under a
 * mutex. Tearing down goes from the dialog to the server, then the hook and the environment, and
 * ends with the machine itself.
 */
#include "tests/config/ConfigDlgFixture.h"

#include "hooklib/Kestrix.h"
#include "platform/context/PlatformContext.h"
#include "platform/dos/DosNamespace.h"
#include "platform/vcl/TApplication.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace configtest {

void ConfigDlgFixture::SetUp()
{
    SimMachine::SetUp();
    // The tests choose the savers of the Windows directory: the built-in ones a new prefix gets go.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(WindowsDir(), ec))
        if (entry.path().extension() == ".SCR")
            std::filesystem::remove(entry.path(), ec);
    m_runtime.emplace("XDG_RUNTIME_DIR", m_dir.Path().string());
    // As the bar leaves the state on a machine with a wave device.
    m_state.WindowsDir = "C:\\WINDOWS";
    m_state.SoundAvailable = true;
}

void ConfigDlgFixture::TearDown()
{
    m_dialog.reset();
    if (m_server) {
        // Stop() has to come before join(), since Run() was given ten minutes, and the server is
        // freed only after the thread that uses it has ended.
        m_server->Stop();
        m_serving.join();
        m_server.reset();
    }
    // The hook library outlives each test: leave nothing installed for the next one.
    INSTALLSOUNDHOOK(0);
    m_runtime.reset();
    SimMachine::TearDown();
}

void ConfigDlgFixture::WriteSettings(const std::string& text)
{
    m_dir.Write("prefix/drive_c/WINDOWS/MORVANE.INI", testsupport::ToCrlf(text));
}

std::filesystem::path ConfigDlgFixture::SettingsFile() const
{
    return *platform::PlatformContext::Current().Dos().ToHost("C:\\WINDOWS\\MORVANE.INI");
}

// A missing file reads as empty text, so a test can ask before anything was saved.
std::string ConfigDlgFixture::SettingsText() const
{
    std::error_code ec;
    return std::filesystem::exists(SettingsFile(), ec) ? testsupport::ReadFile(SettingsFile()) : std::string();
}

// A group "Main" with the lines a and b answers "Main" with "a\r\nb\r\n" and adds "Main\r\n" to
// the reply for "GROUPS". A later call swaps the table under the lock and keeps the running
// server.
void ConfigDlgFixture::ServeGroups(std::map<std::string, std::vector<std::string>> groups)
{
    {
        const std::lock_guard lock(m_mutex);
        m_replies.clear();
        std::string names;
        for (const auto& [name, lines] : groups) {
            names += name + "\r\n";
            std::string reply;
            for (const std::string& line : lines)
                reply += line + "\r\n";
            m_replies[name] = reply;
        }
        m_replies["GROUPS"] = names;
    }
    if (m_server)
        return;
    m_server = std::make_unique<vcl::DdeServer>("PROGMAN", "PROGMAN", [this](std::string_view item) {
        const std::lock_guard lock(m_mutex);
        const auto found = m_replies.find(std::string(item));
        return found == m_replies.end() ? std::nullopt : std::optional(found->second);
    });
    // Listening starts here and not on the thread, so the dialog can connect as soon as this call
    // returns.
    ASSERT_EQ(m_server->Listen(), vcl::DdeServer::ListenResult::Listening);
    m_serving = std::thread([this] { m_server->Run(std::chrono::minutes(10)); });
}

TConfigDlg& ConfigDlgFixture::MakeDialog()
{
    m_state.Settings = WindowSettings::Read(m_state.WindowsDir);
    m_dialog = std::make_unique<TConfigDlg>(m_state);
    return *m_dialog;
}

int ConfigDlgFixture::Show(const std::function<void()>& during, int result)
{
    TConfigDlg* dialog = m_dialog.get();
    // The timer fires only once ShowModal() runs its event loop, so `during` works on a dialog
    // that is already modal. A result other than mrOk presses Cancel.
    QTimer::singleShot(0, dialog, [dialog, result, during] {
        // Keys reach the dialog's shortcuts only once it is the active window.
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
        during();
        (result == vcl::mrOk ? dialog->OKBtn() : dialog->CancelBtn())->click();
    });
    return dialog->ShowModal();
}

std::string ConfigDlgFixture::ItemLine(const std::string& title, const std::string& program)
{
    return "\"" + title + "\",\"" + program + "\",C:\\WINDOWS,C:\\WINDOWS\\NOTEPAD.EXE,0,0,0,0,0";
}

bool ConfigDlgFixture::SettingsHold(const std::string& text) const
{
    return SettingsText().find(testsupport::ToCrlf(text)) != std::string::npos;
}

std::vector<std::string> ConfigDlgFixture::BoxTexts() const
{
    std::vector<std::string> texts;
    for (const auto& box : m_host.Boxes())
        texts.push_back(box.text);
    return texts;
}

} // namespace configtest
