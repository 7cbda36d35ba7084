#pragma once
// The menus by handle, and which of them is each window's own copy of its system menu.
#include "platform/win/Menu.h"

#include <map>
#include <vector>

namespace win {

struct Menus {
    std::map<HMENU, std::vector<MenuItem>> items;
    std::map<HWND, HMENU> systemMenus;
    HMENU next = 0x5000;
};

} // namespace win
