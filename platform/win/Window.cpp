#include "platform/win/Window.h"

#include "platform/context/PlatformContext.h"
#include "platform/dos/DosNamespace.h"
#include "platform/host/Host.h"
#include "platform/host/Processes.h"
#include "platform/host/WindowSystem.h"
#include "platform/types/CopyToBuffer.h"
#include "platform/win/OwnWindows.h"

#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace win {

namespace {

host::WindowSystem& HostWindows() { return platform::PlatformContext::Current().Host().Windows(); }

QWidget* Target(const OwnWindow& window) { return window.shownAs ? window.shownAs.data() : window.widget.data(); }

std::vector<OwnWindow>& OwnWindowList() { return platform::PlatformContext::Current().Windows().windows; }

const OwnWindow* FindOwn(HWND hwnd)
{
    for (const auto& window : OwnWindowList())
        if (window.hwnd == hwnd && window.widget)
            return &window;
    return nullptr;
}

// Another program's module is known by its window: X window ids leave the top bit clear.
constexpr HANDLE kForeignModule = 0x80000000u;

} // namespace

HWND RegisterWindow(QWidget* widget, const std::string& className, QWidget* shownAs)
{
    const HWND hwnd = HostWindows().NativeWindow(widget);
    UnregisterWindow(hwnd);
    OwnWindowList().push_back({hwnd, widget, className, shownAs});
    RepublishWindow(hwnd);
    return hwnd;
}

void UnregisterWindow(HWND hwnd)
{
    std::erase_if(OwnWindowList(), [hwnd](const OwnWindow& w) { return w.hwnd == hwnd; });
}

HWND WindowOf(const QWidget* widget)
{
    for (const auto& window : OwnWindowList())
        if (window.widget == widget)
            return window.hwnd;
    return 0;
}

std::vector<HWND> OwnWindowHandles()
{
    std::vector<HWND> handles;
    for (const auto& window : OwnWindowList())
        if (window.widget)
            handles.push_back(window.hwnd);
    return handles;
}

void RepublishWindow(HWND hwnd)
{
    if (const OwnWindow* own = FindOwn(hwnd))
        HostWindows().PublishWindow(hwnd, own->className, Target(*own)->isMinimized());
}

HINSTANCE GetCurrentInstance() { return platform::PlatformContext::Current().Host().Programs().CurrentInstance(); }

HINSTANCE GetPreviousInstance() { return platform::PlatformContext::Current().Host().Programs().PreviousInstance(); }

BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam)
{
    if (!proc)
        return FALSE;
    std::vector<HWND> handles = HostWindows().TopLevelWindows();
    for (const auto& own : OwnWindowList())
        if (own.widget && std::find(handles.begin(), handles.end(), own.hwnd) == handles.end())
            handles.push_back(own.hwnd);
    for (HWND hwnd : handles)
        if (!proc(hwnd, lParam))
            break;
    return TRUE;
}

HANDLE GetWindowWord(HWND hwnd, int index)
{
    if (index != GWW_HINSTANCE)
        return 0;
    if (FindOwn(hwnd))
        return GetCurrentInstance();
    return HostWindows().WindowInstance(hwnd).value_or(0);
}

int GetClassName(HWND hwnd, char* buffer, int size)
{
    if (const OwnWindow* own = FindOwn(hwnd))
        return CopyToBuffer(own->className, buffer, size);
    const auto name = HostWindows().WindowClassName(hwnd);
    return name ? CopyToBuffer(*name, buffer, size) : 0;
}

HANDLE GetClassWord(HWND hwnd, int index)
{
    if (index != GCW_HMODULE || hwnd == 0)
        return 0;
    if (FindOwn(hwnd))
        return GetCurrentInstance();
    return hwnd | kForeignModule;
}

int GetModuleFileName(HANDLE module, char* buffer, int size)
{
    if (!buffer || size <= 0)
        return 0;
    if (module & kForeignModule)
        return HostWindows().WindowModule(module & ~kForeignModule, buffer, size);
    if (module != GetCurrentInstance())
        return 0;
    const auto& context = platform::PlatformContext::Current();
    auto& own = context.Windows();
    if (!own.module)
        own.module = context.Dos().ToDos(std::filesystem::read_symlink("/proc/self/exe"));
    return CopyToBuffer(*own.module, buffer, size);
}

BOOL IsIconic(HWND hwnd)
{
    if (const OwnWindow* own = FindOwn(hwnd))
        return Target(*own)->isMinimized() ? TRUE : FALSE;
    return HostWindows().WindowIconic(hwnd) ? TRUE : FALSE;
}

BOOL ShowWindow(HWND hwnd, int command)
{
    const OwnWindow* own = FindOwn(hwnd);
    if (!own)
        return command == SW_RESTORE && HostWindows().RestoreWindow(hwnd) ? TRUE : FALSE;
    QWidget* target = Target(*own);
    const BOOL wasVisible = target->isVisible() ? TRUE : FALSE;
    switch (command) {
    case SW_HIDE:
        target->hide();
        break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
        target->showMinimized();
        break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
        target->showNormal();
        target->raise();
        target->activateWindow();
        break;
    default:
        target->show();
        break;
    }
    RepublishWindow(hwnd);
    return wasVisible;
}

BOOL BringWindowToTop(HWND hwnd)
{
    const OwnWindow* own = FindOwn(hwnd);
    if (!own)
        return HostWindows().RaiseWindow(hwnd) ? TRUE : FALSE;
    Target(*own)->raise();
    Target(*own)->activateWindow();
    return TRUE;
}

HWND GetActiveWindow() { return HostWindows().ActiveWindow(); }

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    const OwnWindow* own = FindOwn(hwnd);
    if (!own)
        return FALSE;
    QWidget* widget = own->widget;
    if (!(flags & SWP_NOZORDER)) {
        if (insertAfter == HWND_TOPMOST)
            HostWindows().SetStayOnTop(widget, true);
        else if (insertAfter == HWND_NOTOPMOST)
            HostWindows().SetStayOnTop(widget, false);
        else if (insertAfter == HWND_TOP)
            widget->raise();
    }
    if (!(flags & SWP_NOMOVE))
        widget->move(x, y);
    if (!(flags & SWP_NOSIZE))
        widget->resize(cx, cy);
    return TRUE;
}

QPoint GetWindowOrigin(QWidget* window)
{
    return HostWindows().WindowPlace(window);
}

} // namespace win
