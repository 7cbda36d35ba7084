#pragma once
// The real Linux desktop under X11: the sound server through libpulse, the screen through Qt
// (or Xlib when no Qt application runs), the system clocks and Qt message boxes.
#include "platform/host/Host.h"

#include <mutex>
#include <sys/types.h>
#include <vector>

namespace host {

class DesktopHost : public Host {
public:
    win::DWORD Version() override;
    // Asks the sound server once, on the first call, and keeps the answer for the host's life.
    win::UINT WaveOutDeviceCount() override;
    int ScreenWidth() override;
    int ScreenHeight() override;
    win::SYSTEMTIME LocalTime() override;
    win::DWORD TickCount() override;
    void ShowMessageBox(BoxKind kind, const std::string& caption, const std::string& text) override;
    int StartProcess(const std::vector<std::string>& argv, const std::filesystem::path& directory) override;
    win::HINSTANCE CurrentInstance() override;
    win::HINSTANCE PreviousInstance() override;
    win::HWND NativeWindow(QWidget* widget) override;
    void PublishWindow(win::HWND hwnd, const std::string& className, bool iconic) override;
    void SetStayOnTop(QWidget* widget, bool onTop) override;
    std::vector<win::HWND> TopLevelWindows() override;
    std::optional<win::HINSTANCE> WindowInstance(win::HWND hwnd) override;
    std::optional<std::string> WindowClassName(win::HWND hwnd) override;
    bool WindowIconic(win::HWND hwnd) override;
    bool RestoreWindow(win::HWND hwnd) override;
    bool RaiseWindow(win::HWND hwnd) override;
    win::HWND ActiveWindow() override;
    int WindowModule(win::HWND hwnd, char* buffer, int size) override;

private:
    std::once_flag m_waveQueried;
    win::UINT m_waveDevices = 0;
    std::vector<pid_t> m_children;
};

} // namespace host
