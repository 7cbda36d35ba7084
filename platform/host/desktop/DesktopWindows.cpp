/*
 * Answers window requests by fetching the X11 session from the link on each call and passing the
 * request to the part of the session that handles it. No session pointer is kept between calls,
 * and a null one gives an empty result: zero, false, no value, or no action. PublishWindow makes
 * one of our windows known to other programs and also registers it with the place record, from
 * which WindowPlace later answers when the server cannot.
 */
#include "platform/host/desktop/DesktopWindows.h"

#include "platform/host/desktop/DesktopIcon.h"
#include "platform/host/desktop/StayOnTop.h"
#include "platform/host/desktop/SwayPlacement.h"
#include "platform/host/desktop/X11Session.h"
#include "platform/host/desktop/X11SessionLink.h"

#include <QApplication>
#include <QWidget>

#include <cstdio>

namespace host {

DesktopWindows::DesktopWindows(X11SessionLink& x11) : m_x11(x11) {}

DesktopWindows::~DesktopWindows() = default;

// Returns true for any kind of hook; the journal-record kind additionally starts the pointer
// watch.
bool DesktopWindows::AcceptsHook(int idHook)
{
    if (idHook == win::WH_JOURNALRECORD)
        m_x11.WatchPointer();
    return true;
}

void DesktopWindows::ShowMessageBox(BoxKind kind, const std::string& caption, const std::string& text,
                                    const std::function<void()>& show)
{
    (void)kind; // the box made by `show` shows its kind itself
    // Widgets need a QApplication; without one the message goes to stderr so it is not lost.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
        return;
    }
    show();
}

win::HWND DesktopWindows::NativeWindow(QWidget* widget)
{
    // Creating the native window is what gives a never-shown window (the application window)
    // an X window that other programs can find.
    return widget ? win::HWND(widget->winId()) : 0;
}

void DesktopWindows::PublishWindow(win::HWND hwnd, const std::string& className, bool iconic)
{
    X11Session* x = m_x11.Session();
    if (!x || !x->Connection().IsQt() || hwnd == 0)
        return;
    // Our windows hear other copies' requests from now on.
    x->WatchEvents();
    x->Windows().Publish(hwnd, className, iconic);
    x->Icon()->Follow(xcb_window_t(hwnd), iconic);
    // Known from now on, so its place is kept for when the display has gone.
    x->Places().Track(hwnd);
    // ForSession may return null, so the flag, not the pointer, records that the question was
    // asked. It is therefore asked once, and only after a window could be published.
    if (!m_swayAsked) {
        m_swayAsked = true;
        m_sway = SwayPlacement::ForSession();
    }
    if (m_sway)
        m_sway->Follow(QWidget::find(WId(hwnd)));
}

void DesktopWindows::SetStayOnTop(QWidget* widget, bool onTop)
{
    X11Session* x = m_x11.Session();
    if (!x || !widget)
        return;
    // A session can be without a keeper, and the request is then dropped.
    if (StayOnTop* keeper = x->StayOnTopKeeper())
        keeper->Set(widget, onTop);
}

// Tries three sources in order: a fresh answer for the window, the last place recorded for it, and
// Qt's own position. A null widget gives the point (0, 0).
QPoint DesktopWindows::WindowPlace(QWidget* widget)
{
    if (!widget)
        return {};
    // internalWinId does not create a native window, unlike the winId used in NativeWindow. A
    // widget that has none yet gives 0 and is answered from Qt, so asking for a place has no side
    // effect.
    const auto hwnd = xcb_window_t(widget->internalWinId());
    X11Session* x = m_x11.Session();
    if (!x || hwnd == 0)
        return widget->pos();
    if (const auto place = x->Places().Refresh(hwnd))
        return *place;
    return x->Places().Last(hwnd).value_or(widget->pos());
}

std::vector<win::HWND> DesktopWindows::TopLevelWindows()
{
    X11Session* x = m_x11.Session();
    if (!x)
        return {};
    const std::vector<xcb_window_t> windows = x->Windows().TopLevel();
    return {windows.begin(), windows.end()};
}

// The window's process id serves as its instance handle. No value is returned without a session or
// for a zero handle.
std::optional<win::HINSTANCE> DesktopWindows::WindowInstance(win::HWND hwnd)
{
    X11Session* x = m_x11.Session();
    if (!x || hwnd == 0)
        return std::nullopt;
    return x->Windows().Pid(hwnd);
}

std::optional<std::string> DesktopWindows::WindowClassName(win::HWND hwnd)
{
    X11Session* x = m_x11.Session();
    if (!x || hwnd == 0)
        return std::nullopt;
    return x->Windows().ClassName(hwnd);
}

// False also covers a missing session and a zero handle, so it does not prove that the window is
// open.
bool DesktopWindows::WindowIconic(win::HWND hwnd)
{
    X11Session* x = m_x11.Session();
    return x && hwnd != 0 && x->Windows().Iconic(hwnd);
}

bool DesktopWindows::RestoreWindow(win::HWND hwnd)
{
    X11Session* x = m_x11.Session();
    return x && hwnd != 0 && x->Windows().Restore(hwnd);
}

bool DesktopWindows::RaiseWindow(win::HWND hwnd)
{
    X11Session* x = m_x11.Session();
    return x && hwnd != 0 && x->Windows().Raise(hwnd);
}

win::HWND DesktopWindows::ActiveWindow()
{
    X11Session* x = m_x11.Session();
    if (!x)
        return 0;
    // Also requested here because a caller may ask for the active window before any window of ours
    // has been published.
    x->WatchEvents();
    return x->Active().Active();
}

// Without a session this returns 0 and leaves the buffer untouched, so callers must check the
// result before reading it.
int DesktopWindows::WindowModule(win::HWND hwnd, char* buffer, int size)
{
    X11Session* x = m_x11.Session();
    if (!x)
        return 0;
    x->WatchEvents();
    return x->Active().Module(hwnd, buffer, size);
}

} // namespace host
