/*
 * Serves window calls for two groups: this program's widgets, held in one registration list, and
 * other programs' windows, which the host reaches by handle. Calls such as IsIconic and
 * BringWindowToTop try FindOwn first and go to the host when it finds nothing. A widget counts as
 * own only after RegisterWindow, and an entry whose widget has been destroyed is passed over.
 * ShowWindow ends with RepublishWindow for own windows, so that other programs learn of the new
 * state.
 */
#include "platform/win/Window.h"

#include "platform/dos/DosNamespace.h"
#include "platform/host/Processes.h"
#include "platform/host/WindowSystem.h"
#include "platform/types/CopyToBuffer.h"

#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace win {

namespace {

struct OwnWindow {
    HWND hwnd;
    // QPointer turns null when Qt destroys the widget, so an entry may safely outlast it until it
    // is unregistered.
    QPointer<QWidget> widget;
    std::string className;
    QPointer<QWidget> shownAs;

    QWidget* Target() const { return shownAs ? shownAs.data() : widget.data(); }
};

// A few windows at most: a vector searched in order is the cheapest map.
std::vector<OwnWindow>& OwnWindows()
{
    // Never destroyed: an exit() from inside a library runs static destructors while windows still use it.
    static std::vector<OwnWindow>& windows = *new std::vector<OwnWindow>;
    return windows;
}

// The pointer leads into the vector, so it holds only until the next registration or removal.
const OwnWindow* FindOwn(HWND hwnd)
{
    for (const auto& window : OwnWindows())
        if (window.hwnd == hwnd && window.widget)
            return &window;
    return nullptr;
}

// Another program's module is known by its window: X window ids leave the top bit clear.
constexpr HANDLE kForeignModule = 0x80000000u;

} // namespace

HWND RegisterWindow(QWidget* widget, const std::string& className, QWidget* shownAs)
{
    const HWND hwnd = host::WindowSystem::Current().NativeWindow(widget);
    UnregisterWindow(hwnd);
    OwnWindows().push_back({hwnd, widget, className, shownAs});
    // Must follow the insertion, because RepublishWindow finds the class name and the widget
    // through the list.
    RepublishWindow(hwnd);
    return hwnd;
}

void UnregisterWindow(HWND hwnd)
{
    std::erase_if(OwnWindows(), [hwnd](const OwnWindow& w) { return w.hwnd == hwnd; });
}

HWND WindowOf(const QWidget* widget)
{
    for (const auto& window : OwnWindows())
        if (window.widget == widget)
            return window.hwnd;
    return 0;
}

std::vector<HWND> OwnWindowHandles()
{
    std::vector<HWND> handles;
    for (const auto& window : OwnWindows())
        if (window.widget)
            handles.push_back(window.hwnd);
    return handles;
}

void RepublishWindow(HWND hwnd)
{
    if (const OwnWindow* own = FindOwn(hwnd))
        host::WindowSystem::Current().PublishWindow(hwnd, own->className, own->Target()->isMinimized());
}

HINSTANCE GetCurrentInstance() { return host::Processes::Current().CurrentInstance(); }

HINSTANCE GetPreviousInstance() { return host::Processes::Current().PreviousInstance(); }

BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam)
{
    if (!proc)
        return FALSE;
    // All handles are gathered before the first call, so the procedure may register or remove
    // windows without upsetting the loop. Own windows that the host does not list are added at the
    // end, without duplicates.
    std::vector<HWND> handles = host::WindowSystem::Current().TopLevelWindows();
    for (const auto& own : OwnWindows())
        if (own.widget && std::find(handles.begin(), handles.end(), own.hwnd) == handles.end())
            handles.push_back(own.hwnd);
    for (HWND hwnd : handles)
        if (!proc(hwnd, lParam))
            break;
    // TRUE even when the procedure stopped the walk; only a null procedure gives FALSE.
    return TRUE;
}

HANDLE GetWindowWord(HWND hwnd, int index)
{
    if (index != GWW_HINSTANCE)
        return 0;
    if (FindOwn(hwnd))
        return GetCurrentInstance();
    return host::WindowSystem::Current().WindowInstance(hwnd).value_or(0);
}

int GetClassName(HWND hwnd, char* buffer, int size)
{
    if (const OwnWindow* own = FindOwn(hwnd))
        return CopyToBuffer(own->className, buffer, size);
    const auto name = host::WindowSystem::Current().WindowClassName(hwnd);
    return name ? CopyToBuffer(*name, buffer, size) : 0;
}

HANDLE GetClassWord(HWND hwnd, int index)
{
    if (index != GCW_HMODULE || hwnd == 0)
        return 0;
    if (FindOwn(hwnd))
        return GetCurrentInstance();
    // The top bit marks the handle as foreign and keeps the window id recoverable: 0x04200007
    // becomes 0x84200007, and GetModuleFileName clears the bit again to ask the host.
    return hwnd | kForeignModule;
}

int GetModuleFileName(HANDLE module, char* buffer, int size)
{
    if (!buffer || size <= 0)
        return 0;
    if (module & kForeignModule)
        return host::WindowSystem::Current().WindowModule(module & ~kForeignModule, buffer, size);
    if (module != GetCurrentInstance())
        return 0;
    // The link names the running executable, which does not change, so it is read and converted on
    // the first call only.
    static const std::string self = dos::DosNamespace::Current().ToDos(std::filesystem::read_symlink("/proc/self/exe"));
    return CopyToBuffer(self, buffer, size);
}

BOOL IsIconic(HWND hwnd)
{
    if (const OwnWindow* own = FindOwn(hwnd))
        return own->Target()->isMinimized() ? TRUE : FALSE;
    return host::WindowSystem::Current().WindowIconic(hwnd) ? TRUE : FALSE;
}

BOOL ShowWindow(HWND hwnd, int command)
{
    const OwnWindow* own = FindOwn(hwnd);
    // For another program's window only SW_RESTORE has an effect, and the result then tells
    // whether the host restored it, not whether it was visible before.
    if (!own)
        return command == SW_RESTORE && host::WindowSystem::Current().RestoreWindow(hwnd) ? TRUE : FALSE;
    QWidget* target = own->Target();
    // Read before the switch, since the result is the visibility from before the command.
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
        // Showing alone need not bring a covered window forward, hence the raise and the
        // activation.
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
        return host::WindowSystem::Current().RaiseWindow(hwnd) ? TRUE : FALSE;
    own->Target()->raise();
    own->Target()->activateWindow();
    return TRUE;
}

HWND GetActiveWindow() { return host::WindowSystem::Current().ActiveWindow(); }

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    const OwnWindow* own = FindOwn(hwnd);
    if (!own)
        return FALSE;
    QWidget* widget = own->widget;
    // An insertAfter other than the three special handles leaves the stacking order unchanged.
    if (!(flags & SWP_NOZORDER)) {
        if (insertAfter == HWND_TOPMOST)
            host::WindowSystem::Current().SetStayOnTop(widget, true);
        else if (insertAfter == HWND_NOTOPMOST)
            host::WindowSystem::Current().SetStayOnTop(widget, false);
        else if (insertAfter == HWND_TOP)
            widget->raise();
    }
    if (!(flags & SWP_NOMOVE))
        widget->move(x, y);
    if (!(flags & SWP_NOSIZE))
        widget->resize(cx, cy);
    return TRUE;
}

} // namespace win
