/*
 * Keeps chosen widgets above other windows by writing a window property, asking the window manager
 * or raising them again, depending on who controls the stacking. Set records the widget and picks
 * the way. After that the show filter rewrites the property before a mapping, and the root
 * callbacks raise the kept windows while no manager runs. The answer on whether a manager runs is
 * cached, so the root's property events must reach OnRootPropertyChange for it to stay right.
 */
#include "platform/host/desktop/StayOnTop.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace host {

namespace {

// WM_STATE values of a window the manager shows or has iconified. Withdrawn (0) is left out, so
// IsManaged counts such a window as unmanaged.
constexpr std::uint32_t kNormalState = 1;
constexpr std::uint32_t kIconicState = 3;
// Action codes of a _NET_WM_STATE request, a numbering separate from the WM_STATE values above.
constexpr std::uint32_t kStateRemove = 0;
constexpr std::uint32_t kStateAdd = 1;
constexpr std::uint32_t kSourceApplication = 1;
// Far more states than any window carries.
constexpr std::uint32_t kMaxStates = 64;

} // namespace

void StayOnTop::Set(QWidget* widget, bool onTop)
{
    if (!widget)
        return;
    // A destroyed widget leaves a null entry behind. This is where such entries are dropped; the
    // loops below skip them.
    std::erase_if(m_widgets, [](const QPointer<QWidget>& w) { return !w; });
    const auto found = std::find(m_widgets.begin(), m_widgets.end(), widget);
    // A repeated call adds no second entry, but the X side below still runs and puts the state
    // right again.
    if (onTop && found == m_widgets.end()) {
        m_widgets.emplace_back(widget);
        widget->installEventFilter(this);
    } else if (!onTop && found != m_widgets.end()) {
        m_widgets.erase(found);
        widget->removeEventFilter(this);
    }
    // winId() creates the native window if there is none yet, so the state can be set before the
    // first show.
    const auto window = xcb_window_t(widget->winId());
    const bool windowManager = WindowManagerRuns();
    // Once a manager manages the window, the state is its to change: only a request reaches it.
    if (windowManager && IsManaged(window))
        AskWindowManager(window, onTop);
    else
        WriteState(window, onTop);
    if (onTop && !windowManager) {
        // These events report the mapping and restacking of the root's children, which
        // OnRootChildStacked works from.
        m_x.SelectRootEvents(XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY);
        RaiseAll();
    }
    m_x.Flush();
}

bool StayOnTop::IsOnTop(const QWidget* widget) const
{
    return std::find(m_widgets.begin(), m_widgets.end(), widget) != m_widgets.end();
}

bool StayOnTop::eventFilter(QObject* watched, QEvent* event)
{
    // The show event comes before Qt maps the window, and Qt keeps the states it finds then.
    if (event->type() == QEvent::Show && !event->spontaneous()) {
        // Set installs this filter on widgets only, so the cast holds.
        auto* widget = static_cast<QWidget*>(watched);
        if (IsOnTop(widget)) {
            WriteState(xcb_window_t(widget->winId()), true);
            m_x.Flush();
        }
    }
    return false;
}

void StayOnTop::OnRootPropertyChange(xcb_atom_t property)
{
    // Only forgets the cached answer; WindowManagerRuns asks the server again when it is next
    // needed.
    if (property == m_x.Atom(XAtom::_NET_SUPPORTING_WM_CHECK))
        m_windowManager.reset();
}

// Events for our own windows must end here: RaiseAll causes such events itself, and answering them
// would raise without end.
void StayOnTop::OnRootChildStacked(xcb_window_t window, xcb_window_t aboveSibling, bool overrideRedirect,
                                   bool mapped)
{
    // Menus and tooltips (override-redirect) go above everything, as they do on Windows.
    if (overrideRedirect || m_widgets.empty() || IsOurs(window))
        return;
    // A mapping counts wherever the window lands, a mere restack only when it landed directly on
    // one of ours.
    if (!mapped && !IsOurs(aboveSibling))
        return;
    if (!WindowManagerRuns())
        RaiseAll();
}

bool StayOnTop::WindowManagerRuns()
{
    if (m_windowManager)
        return *m_windowManager;
    // The answer is kept until the root's check property changes, so those changes are heard.
    m_x.SelectRootEvents(XCB_EVENT_MASK_PROPERTY_CHANGE);
    // EWMH: the root names a check window, which names itself.
    const xcb_atom_t check = m_x.Atom(XAtom::_NET_SUPPORTING_WM_CHECK);
    // The events are selected before this read, so a manager that starts just after it still
    // resets the answer.
    const auto rootReply = m_x.GetProperty(m_x.Root(), check, XCB_ATOM_WINDOW, 1);
    const auto child = rootReply ? X11Connection::FirstValue(*rootReply, XCB_ATOM_WINDOW) : std::nullopt;
    bool runs = false;
    if (child) {
        const auto childReply = m_x.GetProperty(*child, check, XCB_ATOM_WINDOW, 1);
        // A property left by a manager that has gone does not count: if the root names window 70,
        // window 70 must exist and name 70 too.
        runs = childReply && X11Connection::FirstValue(*childReply, XCB_ATOM_WINDOW) == child;
    }
    m_windowManager = runs;
    return runs;
}

bool StayOnTop::IsManaged(xcb_window_t window)
{
    const xcb_atom_t wmState = m_x.Atom(XAtom::WM_STATE);
    const auto reply = m_x.GetProperty(window, wmState, wmState, 1);
    const auto state = reply ? X11Connection::FirstValue(*reply, wmState) : std::nullopt;
    // An empty optional equals neither value, so a missing property means unmanaged.
    return state == kNormalState || state == kIconicState;
}

// Reads the list, changes the one atom and writes it back, so that the window's other states
// survive.
void StayOnTop::WriteState(xcb_window_t window, bool above)
{
    const xcb_atom_t netState = m_x.Atom(XAtom::_NET_WM_STATE);
    const xcb_atom_t aboveAtom = m_x.Atom(XAtom::_NET_WM_STATE_ABOVE);
    const auto reply = m_x.GetProperty(window, netState, XCB_ATOM_ATOM, kMaxStates);
    if (!reply)
        return;
    std::vector<xcb_atom_t> states;
    // A window without the property gives another type here; the list then starts empty.
    if ((*reply)->type == XCB_ATOM_ATOM && (*reply)->format == 32) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply->get()));
        // The length is in bytes, four to an atom: 12 bytes are 3 atoms.
        states.assign(atoms, atoms + xcb_get_property_value_length(reply->get()) / 4);
    }
    const bool has = std::find(states.begin(), states.end(), aboveAtom) != states.end();
    if (has == above)
        return;
    if (above)
        states.push_back(aboveAtom);
    else
        std::erase(states, aboveAtom);
    m_x.SetProperty(window, netState, XCB_ATOM_ATOM, 32, std::uint32_t(states.size()), states.data());
}

// The message names the window but is sent to the root, where the manager listens. The first 0
// means no second state is changed.
void StayOnTop::AskWindowManager(xcb_window_t window, bool above)
{
    m_x.SendClientMessage(m_x.Root(), window, m_x.Atom(XAtom::_NET_WM_STATE),
                          {above ? kStateAdd : kStateRemove, m_x.Atom(XAtom::_NET_WM_STATE_ABOVE), 0,
                           kSourceApplication, 0});
}

bool StayOnTop::IsOurs(xcb_window_t window) const
{
    // A widget without a native window has the id 0, which would otherwise match XCB_NONE.
    if (window == XCB_NONE)
        return false;
    // internalWinId(), unlike winId(), creates no native window as a side effect of the question.
    const auto is = [window](const QWidget* w) { return w && xcb_window_t(w->internalWinId()) == window; };
    if (std::any_of(m_widgets.begin(), m_widgets.end(), [&](const QPointer<QWidget>& w) { return is(w); }))
        return true;
    const QWidgetList tops = QApplication::topLevelWidgets();
    return std::any_of(tops.begin(), tops.end(), [&](const QWidget* w) { return is(w) && BelongsToKept(w); });
}

bool StayOnTop::BelongsToKept(const QWidget* widget) const
{
    const QWindow* window = widget->windowHandle();
    const QWindow* owner = window ? window->transientParent() : nullptr;
    // A null owner is refused first, since a kept widget without a window handle would compare
    // equal to it.
    return owner && std::any_of(m_widgets.begin(), m_widgets.end(), [owner](const QPointer<QWidget>& w) {
               return w && w->windowHandle() == owner;
           });
}

// Later raises end up higher: with A and B kept in that order and a box D belonging to A, the
// result from the bottom is A, B, D.
void StayOnTop::RaiseAll()
{
    const std::uint32_t above = XCB_STACK_MODE_ABOVE;
    const auto raise = [&](const QWidget* widget) {
        if (widget && widget->isVisible() && widget->internalWinId())
            m_x.Discard(xcb_configure_window_checked(m_x.Connection(), xcb_window_t(widget->internalWinId()),
                                                     XCB_CONFIG_WINDOW_STACK_MODE, &above));
    };
    for (const auto& widget : m_widgets)
        raise(widget);
    // The windows that belong to them, their modal boxes, go above them again.
    for (const QWidget* widget : QApplication::topLevelWidgets())
        if (BelongsToKept(widget))
            raise(widget);
    m_x.Flush();
}

} // namespace host
