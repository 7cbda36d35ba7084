/*
 * Keeps each menu as a vector of items under its handle, in the Menus of the platform context.
 * GetSystemMenu makes the handle on a window's first call and records it for that window; the
 * other functions take a handle and change or copy the items behind it. Those that work on one
 * item find it through FindItem, and an unknown handle or item gives FALSE, -1 or an empty list.
 */
#include "platform/win/Menu.h"

#include "platform/context/PlatformContext.h"
#include "platform/win/Menus.h"

#include <algorithm>

namespace win {

namespace {

Menus& AllMenus() { return platform::PlatformContext::Current().Menus(); }

std::vector<MenuItem> StandardSystemMenu()
{
    return {
        {SC_RESTORE, MF_STRING, "&Restore"},
        {SC_MOVE, MF_STRING, "&Move"},
        {SC_SIZE, MF_STRING, "&Size"},
        {SC_MINIMIZE, MF_STRING, "Mi&nimize"},
        {SC_MAXIMIZE, MF_STRING, "Ma&ximize"},
        {0, MF_SEPARATOR, ""},
        {SC_CLOSE, MF_STRING, "&Close\tAlt+F4"},
    };
}

// Points into the menu's own vector, so the result holds only until items are added or removed.
// Positions count separators, commands pass over them: in the standard system menu position 5 is
// the separator and 6 is Close, while command 0 finds nothing.
MenuItem* FindItem(HMENU menu, UINT item, UINT flags)
{
    auto found = AllMenus().items.find(menu);
    if (found == AllMenus().items.end())
        return nullptr;
    auto& items = found->second;
    if (flags & MF_BYPOSITION)
        return item < items.size() ? &items[item] : nullptr;
    const auto it = std::find_if(items.begin(), items.end(),
                                 [item](const MenuItem& m) { return !(m.flags & MF_SEPARATOR) && m.id == item; });
    return it == items.end() ? nullptr : &*it;
}

} // namespace

HMENU GetSystemMenu(HWND hwnd, BOOL revert)
{
    auto& menus = AllMenus();
    const auto found = menus.systemMenus.find(hwnd);
    if (revert) {
        if (found != menus.systemMenus.end()) {
            // The items go first, because erasing the window's entry ends the iterator that holds
            // their handle. Handles are not reused here: the next call without revert takes a new
            // one from next.
            menus.items.erase(found->second);
            menus.systemMenus.erase(found);
        }
        return 0;
    }
    if (found != menus.systemMenus.end())
        return found->second;
    const HMENU menu = menus.next++;
    menus.items[menu] = StandardSystemMenu();
    menus.systemMenus[hwnd] = menu;
    return menu;
}

BOOL AppendMenu(HMENU menu, UINT flags, UINT id, const char* text)
{
    const auto found = AllMenus().items.find(menu);
    if (found == AllMenus().items.end())
        return FALSE;
    const bool separator = flags & MF_SEPARATOR;
    // A separator is stored with id 0, no text and no tick, whatever the caller passed for them.
    found->second.push_back({separator ? UINT(0) : id, flags, separator || !text ? "" : text, !separator && (flags & MF_CHECKED)});
    return TRUE;
}

int CheckMenuItem(HMENU menu, UINT item, UINT flags)
{
    MenuItem* entry = FindItem(menu, item, flags);
    if (!entry)
        return -1;
    const int previous = entry->flags & MF_CHECKED;
    // Only the check bit changes: flags of 0x0009 (grayed and checked) become 0x0001 when
    // unchecked, and the result is 8.
    entry->flags = (entry->flags & ~MF_CHECKED) | (flags & MF_CHECKED);
    entry->checkable = true;
    return previous;
}

BOOL DeleteMenu(HMENU menu, UINT item, UINT flags)
{
    const MenuItem* entry = FindItem(menu, item, flags);
    if (!entry)
        return FALSE;
    auto& items = AllMenus().items[menu];
    // The distance from the vector's start is the item's index, whether it was found by command or
    // by position.
    items.erase(items.begin() + (entry - items.data()));
    return TRUE;
}

int EnableMenuItem(HMENU menu, UINT item, UINT flags)
{
    MenuItem* entry = FindItem(menu, item, flags);
    if (!entry)
        return -1;
    const int previous = entry->flags & (MF_GRAYED | MF_DISABLED);
    // Both bits are replaced together, so MF_ENABLED, which is 0, clears grayed and disabled
    // alike.
    entry->flags = (entry->flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
    return previous;
}

std::vector<MenuItem> GetMenuItems(HMENU menu)
{
    const auto found = AllMenus().items.find(menu);
    return found == AllMenus().items.end() ? std::vector<MenuItem>{} : found->second;
}

} // namespace win
