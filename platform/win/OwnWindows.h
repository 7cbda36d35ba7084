#pragma once
// This program's top-level windows that have a handle: the widget, its class name, and the
// window that shows it to other programs when that is another one (the application window
// standing for the main form).
#include "platform/types/WinTypes.h"

#include <QPointer>
#include <QWidget>

#include <optional>
#include <string>
#include <vector>

namespace win {

struct OwnWindow {
    HWND hwnd;
    QPointer<QWidget> widget;
    std::string className;
    QPointer<QWidget> shownAs;
};

// A few windows at most: a vector searched in order is the cheapest map.
struct OwnWindows {
    std::vector<OwnWindow> windows;
    // The DOS path of the module they belong to, this program's, found at the first ask: the
    // timer asks for it on every tick while one of them is active.
    std::optional<std::string> module;
};

} // namespace win
