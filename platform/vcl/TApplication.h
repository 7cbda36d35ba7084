#pragma once
// The application object: the program's title and help file, its hidden application window of
// class "TApplication" (the window other copies look for, standing for the main form), and the
// error box for exceptions raised by the layer.
#include "platform/types/WinTypes.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <exception>
#include <functional>
#include <memory>
#include <string>

namespace vcl {

class TApplication : public QObject {
public:
    TApplication();
    ~TApplication() override;

    const std::string& Title() const { return m_title; }
    void SetTitle(std::string title);
    const std::string& HelpFile() const { return m_helpFile; }
    void SetHelpFile(std::string helpFile) { m_helpFile = std::move(helpFile); }

    // Makes the hidden application window, standing for the main form: it is iconic when the
    // main form is minimised, and restoring or raising it restores or raises the main form. Its
    // native window, the one other copies find, is made at the event loop's next turn (at start,
    // once the main form is on the screen) or when its handle is first asked for.
    void CreateHandle(QWidget* mainForm);
    // Drops the application window and the end-request handler; done before the Qt application
    // object goes.
    void DestroyHandle();
    win::HWND Handle();
    QWidget* MainForm() const { return m_mainForm; }

    // What the program does when the machine asks it to end (SIGTERM on the desktop).
    void SetOnEndRequest(std::function<void()> handler);

    // The standard error box: the exception's text under the application title, OK only. While
    // the machine ends the program no one is there to close a box: the text goes to standard error.
    void ShowException(const std::exception& error) const;
    // Set when the machine ends the program (SIGTERM, the end of the session, the display gone).
    void SetUnattended(bool unattended) { m_unattended = unattended; }

    // Runs an event handler; an exception it raises ends the handler and shows the error box.
    // False when it raised one.
    template <typename Handler>
    bool Guard(Handler&& handler) const
    {
        try {
            handler();
            return true;
        } catch (const std::exception& error) {
            ShowException(error);
            return false;
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RegisterHandle();

    std::string m_title;
    std::string m_helpFile;
    std::unique_ptr<QWidget> m_window;
    QPointer<QWidget> m_mainForm;
    win::HWND m_handle = 0;
    bool m_hearsEndRequest = false;
    bool m_unattended = false;
};

// The application object of the current platform context.
TApplication& Application();

} // namespace vcl
