#pragma once
// Stay-on-top windows over X11. With an EWMH window manager the window carries
// _NET_WM_STATE_ABOVE (asked of the manager once it manages the window, written into the
// property before each mapping otherwise, since a manager drops the state of a withdrawn
// window). With no window manager the window is raised again whenever another one is mapped
// or stacked above it, and the windows that belong to it (its modal boxes) again above it.
#include "platform/host/desktop/X11Connection.h"

#include <QObject>
#include <QPointer>

#include <optional>
#include <vector>

class QWidget;

namespace host {

class StayOnTop : public QObject {
public:
    explicit StayOnTop(X11Connection& x) : m_x(x) {}

    void Set(QWidget* widget, bool onTop);
    bool IsOnTop(const QWidget* widget) const;

    // From the event filter: the root's property changes and its children's stacking.
    void OnRootPropertyChange(xcb_atom_t property);
    void OnRootChildStacked(xcb_window_t window, xcb_window_t aboveSibling, bool overrideRedirect, bool mapped);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool WindowManagerRuns();
    void WriteState(xcb_window_t window, bool above);
    void AskWindowManager(xcb_window_t window, bool above);
    bool IsManaged(xcb_window_t window);
    // A kept window, or one that belongs to a kept one (its modal boxes), which stands above it.
    bool IsOurs(xcb_window_t window) const;
    bool BelongsToKept(const QWidget* widget) const;
    void RaiseAll();

    X11Connection& m_x;
    std::vector<QPointer<QWidget>> m_widgets;
    std::optional<bool> m_windowManager;
};

} // namespace host
