/*
 * Keeps, for each tracked window, its last known position and the root child that holds it.
 * Refresh asks the server and stores both, OnEvent refreshes the entries whose window or frame an
 * event names, and Last reads the map without asking.
 */
#include "platform/host/desktop/WindowPlaces.h"

#include "platform/host/desktop/X11Windows.h"

#include <cstdlib>
#include <memory>

namespace host {

namespace {

// Reparenting window managers put the client one or two levels below their frame.
constexpr int kMaxDepth = 4;

} // namespace

void WindowPlaces::Track(xcb_window_t window) { m_places.try_emplace(window, Place{std::nullopt, window}); }

std::optional<QPoint> WindowPlaces::Refresh(xcb_window_t window)
{
    // On failure the entry is left untouched, so Last goes on giving the earlier answer.
    const auto place = X11Windows(m_x).FramePlace(window);
    if (!place)
        return std::nullopt;
    const xcb_window_t frame = RootChildOf(window);
    const auto kept = m_places.find(window);
    // Events are selected once per frame: again only when the window has been put into another
    // one.
    if (frame != window && (kept == m_places.end() || kept->second.frame != frame)) {
        // A frame moved by its manager tells the client nothing; the frame's own events do.
        const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        m_x.Discard(xcb_change_window_attributes_checked(m_x.Connection(), frame, XCB_CW_EVENT_MASK, &mask));
    }
    const QPoint at(place->first, place->second);
    m_places[window] = {at, frame};
    return at;
}

std::optional<QPoint> WindowPlaces::Last(xcb_window_t window) const
{
    const auto kept = m_places.find(window);
    return kept != m_places.end() ? kept->second.at : std::nullopt;
}

void WindowPlaces::OnEvent(xcb_window_t window)
{
    // Refresh assigns to a key already in the map here, so nothing is inserted and the iteration
    // stays valid.
    for (auto& [kept, place] : m_places)
        if (kept == window || place.frame == window)
            Refresh(kept);
}

// Climbs until the parent is the root: for a client in a holder in a frame, the third query finds
// the root and returns the frame. A failed query returns the window reached so far.
xcb_window_t WindowPlaces::RootChildOf(xcb_window_t window)
{
    xcb_connection_t* c = m_x.Connection();
    for (int depth = 0; depth < kMaxDepth; ++depth) {
        const std::unique_ptr<xcb_query_tree_reply_t, void (*)(void*)> tree(
            xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr), std::free);
        if (!tree || tree->parent == XCB_NONE || tree->parent == tree->root)
            return window;
        window = tree->parent;
    }
    return window;
}

} // namespace host
