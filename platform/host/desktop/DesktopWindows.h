#pragma once
// The desktop host's window system over X11: our windows as other programs see them, other
// programs' windows, stay-on-top, the active window and the pointer watch. Without an X display
// every answer is empty.
#include "platform/host/WindowSystem.h"

#include <memory>

namespace host {

class SwayPlacement;
class X11SessionLink;

class DesktopWindows : public WindowSystem {
public:
    explicit DesktopWindows(X11SessionLink& x11);
    ~DesktopWindows() override;

    win::HWND NativeWindow(QWidget* widget) override;
    void PublishWindow(win::HWND hwnd, const std::string& className, bool iconic) override;
    void SetStayOnTop(QWidget* widget, bool onTop) override;
    // Asked of the X server; once the display is gone, the place it last gave or told of.
    QPoint WindowPlace(QWidget* widget) override;
    std::vector<win::HWND> TopLevelWindows() override;
    std::optional<win::HINSTANCE> WindowInstance(win::HWND hwnd) override;
    std::optional<std::string> WindowClassName(win::HWND hwnd) override;
    bool WindowIconic(win::HWND hwnd) override;
    bool RestoreWindow(win::HWND hwnd) override;
    bool RaiseWindow(win::HWND hwnd) override;
    win::HWND ActiveWindow() override;
    int WindowModule(win::HWND hwnd, char* buffer, int size) override;
    // Journal-record hooks start the watch of the screen's pointer motion.
    bool AcceptsHook(int idHook) override;
    // Shown while a QApplication runs; on stderr without one.
    void ShowMessageBox(BoxKind kind, const std::string& caption, const std::string& text,
                        const std::function<void()>& show) override;

private:
    X11SessionLink& m_x11;
    // On sway, asked for at the first window published: what puts our windows where we put them.
    std::unique_ptr<SwayPlacement> m_sway;
    bool m_swayAsked = false;
};

} // namespace host
