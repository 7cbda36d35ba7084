#include "platform/host/desktop/ActiveWindowWatch.h"

#include "platform/context/PlatformContext.h"
#include "platform/dos/DosNamespace.h"
#include "platform/host/desktop/X11Windows.h"
#include "platform/types/CopyToBuffer.h"

#include <cstdlib>
#include <memory>

namespace host {

namespace {

// Enough for every window a tick asks about between two activations.
constexpr std::size_t kKeptModules = 16;

} // namespace

void ActiveWindowWatch::Watch()
{
    if (m_watched)
        return;
    m_x.SelectRootEvents(XCB_EVENT_MASK_PROPERTY_CHANGE);
    m_x.Flush();
    m_watched = true;
    m_activeKnown = false;
}

void ActiveWindowWatch::OnRootPropertyChange(xcb_atom_t property)
{
    if (property == m_x.Atom(XAtom::_NET_SUPPORTING_WM_CHECK))
        m_managerKnown = false;
    else if (property != m_x.Atom(XAtom::_NET_ACTIVE_WINDOW))
        return;
    // Window ids are only reused after their window has gone; a new activation is the moment to forget.
    m_activeKnown = false;
    m_modules.clear();
}

win::HWND ActiveWindowWatch::Active()
{
    if (!ManagerRuns()) {
        if (m_watched && m_focusKnown)
            return m_active;
        if (m_watched && !m_rootFocusHeard) {
            m_x.SelectRootEvents(XCB_EVENT_MASK_FOCUS_CHANGE | XCB_EVENT_MASK_ENTER_WINDOW | XCB_EVENT_MASK_LEAVE_WINDOW);
            m_rootFocusHeard = true;
        }
        const xcb_window_t focused = FocusedTopLevel();
        bool settled = true;
        if (focused != m_active) {
            Follow(focused, XCB_EVENT_MASK_FOCUS_CHANGE | XCB_EVENT_MASK_LEAVE_WINDOW);
            // A change between the question and the new window's events would go unheard.
            settled = FocusedTopLevel() == focused;
        }
        m_active = focused;
        m_focusKnown = m_watched && settled;
        return m_active;
    }
    if (m_watched && m_activeKnown)
        return m_active;
    const auto reply = m_x.GetProperty(m_x.Root(), m_x.Atom(XAtom::_NET_ACTIVE_WINDOW), XCB_ATOM_WINDOW, 1);
    m_active = reply ? X11Connection::FirstValue(*reply, XCB_ATOM_WINDOW).value_or(0) : 0;
    m_activeKnown = true;
    Follow(xcb_window_t(m_active), 0);
    return m_active;
}

void ActiveWindowWatch::OnWindowGone(xcb_window_t window)
{
    if (window == m_active)
        m_focusKnown = false;
    if (m_activeKnown && window == m_active)
        m_active = 0;
    if (m_managerKnown && window == m_manager) {
        m_managerKnown = false;
        m_activeKnown = false;
    }
    std::erase_if(m_modules, [window](const Entry& entry) { return entry.hwnd == window; });
}

void ActiveWindowWatch::OnFocusOrCrossing() { m_focusKnown = false; }

bool ActiveWindowWatch::ManagerRuns()
{
    if (m_watched && m_managerKnown)
        return m_manager != XCB_NONE;
    const xcb_atom_t check = m_x.Atom(XAtom::_NET_SUPPORTING_WM_CHECK);
    const auto named = [&](xcb_window_t window) -> std::optional<std::uint32_t> {
        const auto reply = m_x.GetProperty(window, check, XCB_ATOM_WINDOW, 1);
        return reply ? X11Connection::FirstValue(*reply, XCB_ATOM_WINDOW) : std::nullopt;
    };
    const auto manager = named(m_x.Root());
    // A manager that ended without a word leaves the root naming a window that is gone.
    m_manager = manager && *manager != XCB_NONE && named(*manager) == manager ? *manager : XCB_NONE;
    m_managerKnown = true;
    Follow(m_manager, 0);
    return m_manager != XCB_NONE;
}

xcb_window_t ActiveWindowWatch::FocusedTopLevel()
{
    xcb_connection_t* c = m_x.Connection();
    const std::unique_ptr<xcb_get_input_focus_reply_t, void (*)(void*)> focus(
        xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr), std::free);
    if (!focus || focus->focus == XCB_NONE || focus->focus == m_x.Root())
        return XCB_NONE;
    if (focus->focus == XCB_INPUT_FOCUS_POINTER_ROOT) {
        // The keyboard goes to the window under the pointer; the root's child there is its top level.
        const std::unique_ptr<xcb_query_pointer_reply_t, void (*)(void*)> pointer(
            xcb_query_pointer_reply(c, xcb_query_pointer(c, m_x.Root()), nullptr), std::free);
        return pointer ? pointer->child : XCB_NONE;
    }
    // The focus may be on a window inside a program's top level.
    xcb_window_t window = focus->focus;
    for (;;) {
        const std::unique_ptr<xcb_query_tree_reply_t, void (*)(void*)> tree(
            xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr), std::free);
        if (!tree)
            return XCB_NONE;
        if (tree->parent == m_x.Root() || tree->parent == XCB_NONE)
            return window;
        window = tree->parent;
    }
}

void ActiveWindowWatch::Follow(xcb_window_t window, std::uint32_t mask)
{
    // Another program's window tells of its unmapping from now on (our own windows already do, and
    // their event masks are the toolkit's); one already gone answers with an error not worth hearing.
    const xcb_setup_t* setup = xcb_get_setup(m_x.Connection());
    if (!m_watched || window == XCB_NONE || (window & ~setup->resource_id_mask) == setup->resource_id_base)
        return;
    mask |= XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    const auto cookie = xcb_change_window_attributes_checked(m_x.Connection(), window, XCB_CW_EVENT_MASK, &mask);
    xcb_discard_reply(m_x.Connection(), cookie.sequence);
    m_x.Flush();
}

int ActiveWindowWatch::Module(win::HWND hwnd, char* buffer, int size)
{
    if (hwnd == 0)
        return 0;
    if (m_watched) {
        for (const Entry& entry : m_modules)
            if (entry.hwnd == hwnd)
                return win::CopyToBuffer(entry.module, buffer, size);
    }
    std::string module = LookUpModule(hwnd);
    const int length = win::CopyToBuffer(module, buffer, size);
    if (m_watched) {
        if (m_modules.size() >= kKeptModules)
            m_modules.clear();
        m_modules.push_back({hwnd, std::move(module)});
    }
    return length;
}

std::string ActiveWindowWatch::LookUpModule(win::HWND hwnd) const
{
    X11Windows windows(m_x);
    const auto pid = windows.Pid(hwnd);
    if (!pid || *pid == 0 || !windows.RunsHere(hwnd))
        return {};
    std::filesystem::path program;
    if (const auto started = m_started.find(pid_t(*pid)); started != m_started.end()) {
        program = started->second;
    } else {
        std::error_code error;
        program = std::filesystem::read_symlink("/proc/" + std::to_string(*pid) + "/exe", error);
        if (error)
            return {};
        // The kernel marks a program file replaced since it started.
        static constexpr std::string_view kDeleted = " (deleted)";
        std::string text = program.string();
        if (text.ends_with(kDeleted))
            program = text.substr(0, text.size() - kDeleted.size());
    }
    return platform::PlatformContext::Current().Dos().ToDos(program);
}

} // namespace host
