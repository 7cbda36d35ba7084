#pragma once
// The host's window system: this program's windows as the machine knows them, other programs'
// windows, the active window, input hooks and the showing of message boxes.
#include "platform/types/WinTypes.h"

#include <QPoint>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace host {

enum class BoxKind { Information, Warning, Error, Plain, AppError };

class WindowSystem {
public:
    virtual ~WindowSystem() = default;

    // This program's windows: the handle the machine knows the widget by, and what other programs
    // may read of it (class name, whether it is iconic).
    virtual win::HWND NativeWindow(QWidget* widget) = 0;
    virtual void PublishWindow(win::HWND hwnd, const std::string& className, bool iconic) = 0;
    virtual void SetStayOnTop(QWidget* widget, bool onTop) = 0;
    // Where the user sees one of this program's top-level windows: the top-left corner of its
    // frame on the screen, as the window manager (if any) has placed it.
    virtual QPoint WindowPlace(QWidget* widget) = 0;

    // Every top-level window of the machine, in the order the window system gives them; this
    // program's own may be among them.
    virtual std::vector<win::HWND> TopLevelWindows() = 0;
    // Facts of another program's window; nullopt when there is no such window.
    virtual std::optional<win::HINSTANCE> WindowInstance(win::HWND hwnd) = 0;
    virtual std::optional<std::string> WindowClassName(win::HWND hwnd) = 0;
    virtual bool WindowIconic(win::HWND hwnd) = 0;
    // Asks another program's window to restore itself from its icon, or to come to the top.
    virtual bool RestoreWindow(win::HWND hwnd) = 0;
    virtual bool RaiseWindow(win::HWND hwnd) = 0;
    // The window the user works in, and the DOS path of the program module that owns it.
    virtual win::HWND ActiveWindow() = 0;
    // Copies the module's DOS path (cut to fit, NUL-ended) and returns its length; 0 when unknown.
    // Called on every timer tick: it must not allocate or touch files on its common path.
    virtual int WindowModule(win::HWND hwnd, char* buffer, int size) = 0;

    // False when the machine refuses a hook of this kind (SetWindowsHookEx then fails).
    virtual bool AcceptsHook(int idHook) = 0;
    // A modal message box that the layer makes: `show` makes it, shows it and returns when the
    // user has closed it. The machine calls it when it can show windows; the kind, caption and
    // text are for a machine that cannot.
    virtual void ShowMessageBox(BoxKind kind, const std::string& caption, const std::string& text,
                                const std::function<void()>& show) = 0;

    // The installed host's.
    static WindowSystem& Current();
};

} // namespace host
