#pragma once
// Menus by handle, and the system menu of each of this program's windows.
#include "platform/types/WinTypes.h"

#include <string>
#include <vector>

namespace win {

using HMENU = HANDLE;

constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_SEPARATOR = 0x0800;

constexpr UINT SC_SIZE = 0xF000;
constexpr UINT SC_MOVE = 0xF010;
constexpr UINT SC_MINIMIZE = 0xF020;
constexpr UINT SC_MAXIMIZE = 0xF030;
constexpr UINT SC_CLOSE = 0xF060;
constexpr UINT SC_RESTORE = 0xF120;
constexpr UINT SC_SCREENSAVE = 0xF140;

struct MenuItem {
    UINT id = 0;
    UINT flags = 0;
    std::string text;
    // Appended checked, or ticked or unticked by CheckMenuItem since: an item that carries a tick,
    // on or off, which a screen reader announces as checked or not checked.
    bool checkable = false;
};

// The window's own copy of its system menu, made with the standard items on first use; with
// revert TRUE the copy is dropped and the standard menu comes back (the result is then 0).
HMENU GetSystemMenu(HWND hwnd, BOOL revert);
BOOL AppendMenu(HMENU menu, UINT flags, UINT id, const char* text);
// The item's previous check state (MF_CHECKED or MF_UNCHECKED), or -1 when there is no such item.
int CheckMenuItem(HMENU menu, UINT item, UINT flags);
// The item's previous enable state, or -1 when there is no such item.
int EnableMenuItem(HMENU menu, UINT item, UINT flags);
// Takes the item (by command, or by position with MF_BYPOSITION) out of the menu; FALSE when
// there is no such item.
BOOL DeleteMenu(HMENU menu, UINT item, UINT flags);
// The items in order, for drawing the menu; empty for an unknown handle.
std::vector<MenuItem> GetMenuItems(HMENU menu);

} // namespace win
