#pragma once
// Windows by handle: this program's own (Qt widgets registered here) and other programs' (known
// through the host). Own windows are served in the layer; other programs' go to the host.
#include "platform/types/WinTypes.h"

#include <QPoint>

#include <string>
#include <vector>

class QWidget;

namespace win {

constexpr int GWW_HINSTANCE = -6;
constexpr int GCW_HMODULE = -16;

constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOW = 5;
constexpr int SW_RESTORE = 9;

constexpr HWND HWND_TOP = 0;
constexpr HWND HWND_TOPMOST = HWND(-1);
constexpr HWND HWND_NOTOPMOST = HWND(-2);
constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOACTIVATE = 0x0010;

using WNDENUMPROC = BOOL (*)(HWND hwnd, LPARAM lParam);

// Makes the widget one of this program's windows under the given class name. With shownAs, the
// window stands for that widget: being iconic, restoring and raising are the other widget's (the
// hidden application window stands for the bar this way).
HWND RegisterWindow(QWidget* widget, const std::string& className, QWidget* shownAs = nullptr);
void UnregisterWindow(HWND hwnd);
// The handle of a registered widget, 0 for any other.
HWND WindowOf(const QWidget* widget);
// This program's windows whose widgets still exist, in the order they were registered.
std::vector<HWND> OwnWindowHandles();
// Tells other programs again whether the window is iconic (call when the state changes).
void RepublishWindow(HWND hwnd);

HINSTANCE GetCurrentInstance();
// The previous-instance handle of the program's start: 0 when no other copy runs.
HINSTANCE GetPreviousInstance();

BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam);
// GWW_HINSTANCE gives the instance that owns the window (handles are 32-bit in this layer).
HANDLE GetWindowWord(HWND hwnd, int index);
int GetClassName(HWND hwnd, char* buffer, int size);
// GCW_HMODULE gives the window's module; GetModuleFileName takes it.
HANDLE GetClassWord(HWND hwnd, int index);
int GetModuleFileName(HANDLE module, char* buffer, int size);
BOOL IsIconic(HWND hwnd);
BOOL ShowWindow(HWND hwnd, int command);
BOOL BringWindowToTop(HWND hwnd);
HWND GetActiveWindow();
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
// Where the user sees one of this program's top-level windows: the top-left corner of its frame
// on the screen as the window manager placed it (Qt's own position lags behind a manager that
// places the frame after the last resize).
QPoint GetWindowOrigin(QWidget* window);

} // namespace win
