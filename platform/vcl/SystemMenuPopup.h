#pragma once
// The pop-up of a form's system menu: the items of the window's menu copy, greyed for the
// window's state as Windows decides it each time the menu opens, drawn in the menu colours.
#include "platform/win/Menu.h"

#include <QMenu>

#include <vector>

namespace vcl {

// What the greying of the standard items depends on.
struct SystemMenuState {
    bool minimized = false;
    bool maximized = false;
    bool resizable = false;
    bool hasMinimize = false;
    bool hasMaximize = false;
};

class SystemMenuPopup : public QMenu {
    Q_OBJECT
public:
    explicit SystemMenuPopup(QWidget* parent);

    // The flags the item is shown with: a standard command is greyed where it does not apply;
    // the stored flags are kept otherwise (and a greyed stored item stays greyed).
    static win::UINT EffectiveFlags(const win::MenuItem& item, const SystemMenuState& state);
    // The command id an action of the pop-up stands for.
    static win::UINT ItemId(const QAction* action);

    // Replaces the actions by the items, in order.
    void Fill(const std::vector<win::MenuItem>& items, const SystemMenuState& state);

private:
    void ApplySystemColors();
};

} // namespace vcl
