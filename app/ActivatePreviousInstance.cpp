/*
 * Walks the windows with a callback that stops at the first one owned by the earlier copy and of
 * class TApplication, then restores or raises it.
 */
#include "app/ActivatePreviousInstance.h"

#include "platform/win/Window.h"

#include <strings.h>

namespace {

struct Search {
    win::HINSTANCE previous;
    win::HWND found;
};

win::BOOL FindApplicationWindow(win::HWND hwnd, win::LPARAM lParam)
{
    auto& search = *reinterpret_cast<Search*>(lParam);
    // The class name alone would not do: other VCL programs have a TApplication window too.
    if (win::GetWindowWord(hwnd, win::GWW_HINSTANCE) != search.previous)
        return win::TRUE;
    char className[30];
    if (win::GetClassName(hwnd, className, sizeof className) > 0 && strcasecmp(className, "TApplication") == 0) {
        search.found = hwnd;
        return win::FALSE;
    }
    return win::TRUE;
}

} // namespace

win::HWND ActivatePreviousInstance()
{
    Search search{win::GetPreviousInstance(), 0};
    // The search travels by address, as the callback has no other way to return its find.
    win::EnumWindows(FindApplicationWindow, reinterpret_cast<win::LPARAM>(&search));
    if (!search.found)
        return 0;
    if (win::IsIconic(search.found))
        win::ShowWindow(search.found, win::SW_RESTORE);
    else
        win::BringWindowToTop(search.found);
    return search.found;
}
