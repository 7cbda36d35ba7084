#pragma once
// The dialog on the sim host with Program Manager served over the layer's DDE socket from a
// table of replies, in a runtime folder of the test's own.
#include "config/TConfigDlg.h"
#include "platform/vcl/DdeServer.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/SimMachine.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace configtest {

class ConfigDlgFixture : public testsupport::SimMachine {
protected:
    void SetUp() override;
    void TearDown() override;

    // MORVANE.INI with CRLF line ends, as Windows writes it.
    void WriteSettings(const std::string& text);
    std::filesystem::path SettingsFile() const;
    std::string SettingsText() const;
    // Whether the settings file holds the text, written with LF, in its CRLF form.
    bool SettingsHold(const std::string& text) const;

    // Program Manager answering "GROUPS" and each group from the table (lines joined by CRLF).
    void ServeGroups(std::map<std::string, std::vector<std::string>> groups);

    // Reads the settings as the bar does, then makes the dialog.
    TConfigDlg& MakeDialog();
    // Shows the dialog modally; while it is up `during` runs, then the button of the result is
    // pressed. The dialog's modal result.
    int Show(const std::function<void()>& during, int result);

    // The texts of the message boxes shown so far, in order.
    std::vector<std::string> BoxTexts() const;

    // An item line whose icon file exists.
    static std::string ItemLine(const std::string& title, const std::string& program = "NOTEPAD.EXE");

    std::unique_ptr<TConfigDlg> m_dialog;

private:
    std::optional<testsupport::ScopedEnv> m_runtime;
    std::mutex m_mutex;
    std::map<std::string, std::string> m_replies;
    std::unique_ptr<vcl::DdeServer> m_server;
    std::thread m_serving;
};

} // namespace configtest
