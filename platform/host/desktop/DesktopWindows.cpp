// Placeholder answers until the X11 window work lands: no other windows, no lock.
#include "platform/host/desktop/DesktopHost.h"

#include <unistd.h>

namespace host {

win::HINSTANCE DesktopHost::CurrentInstance() { return win::HINSTANCE(getpid()); }
win::HINSTANCE DesktopHost::PreviousInstance() { return 0; }
win::HWND DesktopHost::NativeWindow(QWidget*) { return 0; }
void DesktopHost::PublishWindow(win::HWND, const std::string&, bool) {}
void DesktopHost::SetStayOnTop(QWidget*, bool) {}
std::vector<win::HWND> DesktopHost::TopLevelWindows() { return {}; }
std::optional<win::HINSTANCE> DesktopHost::WindowInstance(win::HWND) { return std::nullopt; }
std::optional<std::string> DesktopHost::WindowClassName(win::HWND) { return std::nullopt; }
bool DesktopHost::WindowIconic(win::HWND) { return false; }
bool DesktopHost::RestoreWindow(win::HWND) { return false; }
bool DesktopHost::RaiseWindow(win::HWND) { return false; }
win::HWND DesktopHost::ActiveWindow() { return 0; }
int DesktopHost::WindowModule(win::HWND, char*, int) { return 0; }

} // namespace host
