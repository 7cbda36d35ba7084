#pragma once
// The base of the program's forms: a frameless top-level window that draws its own Windows 3.1
// non-client area, carries a system menu and a window procedure under its window handle, and
// can be shown modally. Derived forms put their controls on ClientArea().
#include "platform/vcl/FormFrame.h"
#include "platform/vcl/MessageDlg.h"
#include "platform/types/WinTypes.h"

#include <QWidget>

#include <string>

class QEventLoop;
class QPushButton;

namespace vcl {

class ControlMenuKey;
class DialogKeys;
class FrameMouse;
class SystemMenuPopup;
class WindowMover;

constexpr int mrNone = 0;

enum class TPosition { poDesigned, poScreenCenter };

class TForm : public QWidget {
    Q_OBJECT
public:
    // The form is one of the program's windows under className from the moment its handle is made.
    explicit TForm(std::string className, TBorderStyle borderStyle = TBorderStyle::bsSingle,
                   TBorderIcons borderIcons = kBiSystemMenu | kBiMinimize);
    ~TForm() override;

    // Made with the native window when first asked for, or at the first showing, as a VCL form
    // makes its handle when it is needed: a form that stays hidden costs the display nothing.
    win::HWND Handle() const;
    const std::string& ClassName() const { return m_className; }
    QWidget* ClientArea() const { return m_clientArea; }

    const std::string& Caption() const { return m_caption; }
    void SetCaption(const std::string& caption);
    TBorderStyle BorderStyle() const { return m_frame.BorderStyle(); }
    void SetBorderStyle(TBorderStyle style);
    TBorderIcons BorderIcons() const { return m_borderIcons; }
    void SetBorderIcons(TBorderIcons icons);
    const FormFrame& Frame() const { return m_frame; }

    // The client area's size; the outer size follows from the frame.
    void SetClientSize(int width, int height);
    int ClientWidth() const;
    int ClientHeight() const;
    // The outer window's place on the screen, where the window manager shows it.
    int Left() const { return Place().x(); }
    int Top() const { return Place().y(); }
    void SetLeft(int left) { Move(left, Top()); }
    void SetTop(int top) { Move(Left(), top); }
    void Move(int left, int top) { move(left, top); }
    TPosition Position() const { return m_position; }
    // poScreenCenter centres the form on the screen each time it is shown.
    void SetPosition(TPosition position) { m_position = position; }

    int HelpContext() const { return m_helpContext; }
    void SetHelpContext(int context) { m_helpContext = context; }
    // Escape presses this button while no control or pop-up takes the key; Enter presses the
    // focused push button, else the one marked default.
    void SetCancelButton(QPushButton* button);

    // A control's own help context, which F1 prefers while the control or a child has the focus.
    static void SetControlHelpContext(QWidget* control, int context);

    // Shows the form application-modal until a modal result is set or it is closed (mrCancel).
    int ShowModal();
    int ModalResult() const { return m_modalResult; }
    // A result other than mrNone ends a modal showing, if the close query allows it.
    void SetModalResult(int result);

    // The standard processing of a system command, as the default window procedure does it.
    void DefaultSysCommand(win::UINT id);
    // Opens the system menu below the control-menu box; from the keyboard its first item is lit.
    void ShowSystemMenu(bool fromKeyboard);
    SystemMenuPopup* SystemMenu() const { return m_systemMenu; }

protected:
    virtual win::LRESULT WndProc(win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);
    // WM_SYSCOMMAND; ids are passed as sent. The default is DefaultSysCommand.
    virtual void WMSysCommand(win::UINT id);
    virtual void FormCloseQuery(bool& canClose);
    virtual void FormClose();
    // F1: the focused control's help context, else the form's.
    virtual void HelpRequested(int context);
    // Makes the form's controls, once: at the first showing, or before it when the form calls
    // ControlsNeeded, so that a form made at start and shown later costs nothing until then.
    virtual void CreateControls() {}
    void ControlsNeeded();
    // Each showing by the program, after the form is placed; not the desktop restoring it.
    virtual void FormShow() {}

    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void setVisible(bool visible) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QPoint Place() const;
    // Sends WM_SYSCOMMAND to the form's window procedure, as Windows does for its own controls.
    void SendSysCommand(win::UINT id);
    void HandleNeeded();
    void ApplyFrame(QSize client);
    void RequestHelp();

    std::string m_className;
    std::string m_caption;
    TBorderIcons m_borderIcons;
    FormFrame m_frame;
    QWidget* m_clientArea;
    SystemMenuPopup* m_systemMenu;
    WindowMover* m_mover;
    FrameMouse* m_frameMouse;
    ControlMenuKey* m_controlMenuKey;
    DialogKeys* m_dialogKeys;
    win::HWND m_handle = 0;
    bool m_handleMade = false;
    bool m_controlsMade = false;
    TPosition m_position = TPosition::poDesigned;
    int m_helpContext = 0;
    int m_modalResult = mrNone;
    QEventLoop* m_modalLoop = nullptr;
};

} // namespace vcl
