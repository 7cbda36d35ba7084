/*
 * Fills a Qt menu from a window's stored menu items, working out which standard commands apply to
 * the window's state. Fill() rebuilds the actions and the style sheet together, taking each item's
 * enabled and checked look from EffectiveFlags(). The command id travels in the action's data,
 * where ItemId() reads it back once an action is chosen.
 */
#include "platform/vcl/SystemMenuPopup.h"

#include "platform/vcl/AccessibleFactory.h"
#include "platform/vcl/FormFramePainter.h"
#include "platform/vcl/SystemMenuAccessible.h"

#include <QAction>

#include <optional>

namespace vcl {

namespace {

// name() gives the "#rrggbb" form that style sheets accept.
QString CssColor(int index) { return SystemColor(index).name(); }

// Whether a standard command applies in this state; nullopt for any other id.
std::optional<bool> StandardCommandApplies(win::UINT id, const SystemMenuState& state)
{
    // For a maximized, resizable window with both boxes, Restore and Minimize apply while Move,
    // Size and Maximize do not. A minimized window can still be moved, but not sized.
    const bool iconicOrZoomed = state.minimized || state.maximized;
    switch (id) {
    case win::SC_RESTORE:
        return iconicOrZoomed;
    case win::SC_MOVE:
        return !state.maximized;
    case win::SC_SIZE:
        return state.resizable && !iconicOrZoomed;
    case win::SC_MINIMIZE:
        return state.hasMinimize && !state.minimized;
    case win::SC_MAXIMIZE:
        return state.hasMaximize && !state.maximized;
    default:
        return std::nullopt;
    }
}

} // namespace

SystemMenuPopup::SystemMenuPopup(QWidget* parent) : QMenu(parent)
{
    setFont(FormFramePainter::CaptionFont());
    // Qt ignores a factory function that is already installed, so later pop-ups add nothing.
    QAccessible::installFactory(&CreateAccessible<SystemMenuAccessible, SystemMenuPopup>);
}

win::UINT SystemMenuPopup::EffectiveFlags(const win::MenuItem& item, const SystemMenuState& state)
{
    if (item.flags & win::MF_SEPARATOR)
        return item.flags;
    // Windows sets these five on every opening and leaves the rest as the program stored them.
    const std::optional<bool> applies = StandardCommandApplies(item.id, state);
    // An id outside the five keeps its stored flags, grey included.
    if (!applies)
        return item.flags;
    const win::UINT enableBits = win::MF_GRAYED | win::MF_DISABLED;
    // Both enable bits are cleared first, so a standard command stored as grey is enabled again
    // when it applies. Other bits, such as the tick, pass through.
    return (item.flags & ~enableBits) | (*applies ? win::MF_ENABLED : win::MF_GRAYED);
}

win::UINT SystemMenuPopup::ItemId(const QAction* action)
{
    // A separator carries no data, so it gives 0 just as a null action does.
    return action ? win::UINT(action->data().toUInt()) : 0;
}

void SystemMenuPopup::Fill(const std::vector<win::MenuItem>& items, const SystemMenuState& state)
{
    // Deletes the actions the menu owns, so pointers to them from an earlier filling must not be
    // used afterwards.
    clear();
    // Colours are read again at each filling, so a change in them shows the next time the menu is
    // filled.
    ApplySystemColors();
    for (const win::MenuItem& item : items) {
        if (item.flags & win::MF_SEPARATOR) {
            addSeparator();
            continue;
        }
        const win::UINT flags = EffectiveFlags(item, state);
        QAction* action = addAction(QString::fromStdString(item.text));
        action->setData(uint(item.id));
        action->setEnabled(!(flags & (win::MF_GRAYED | win::MF_DISABLED)));
        // A ticked item is made checkable even if it is not declared so, because a QAction shows
        // its tick only when checkable.
        action->setCheckable(item.checkable || (flags & win::MF_CHECKED));
        action->setChecked(flags & win::MF_CHECKED);
    }
}

void SystemMenuPopup::ApplySystemColors()
{
    // The rule for disabled and selected together keeps grey text on the highlight, where the
    // selected rule alone would recolour it. The indicator ends at 4 + 12 = 16 pixels, inside the
    // 20 pixels of left padding, so a tick does not touch the text.
    setStyleSheet(QString("QMenu { background: %1; color: %2; border: 1px solid %3; padding: 1px 0px; }"
                          "QMenu::item { padding: 2px 20px 2px 20px; }"
                          "QMenu::item:selected { background: %4; color: %5; }"
                          "QMenu::item:disabled { color: %6; }"
                          "QMenu::item:disabled:selected { color: %6; }"
                          "QMenu::separator { height: 1px; background: %2; margin: 3px 1px; }"
                          "QMenu::indicator { width: 12px; height: 12px; left: 4px; }")
                      .arg(CssColor(win::COLOR_MENU), CssColor(win::COLOR_MENUTEXT), CssColor(win::COLOR_WINDOWFRAME),
                           CssColor(win::COLOR_HIGHLIGHT), CssColor(win::COLOR_HIGHLIGHTTEXT),
                           CssColor(win::COLOR_GRAYTEXT)));
}

} // namespace vcl
