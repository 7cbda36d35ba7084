/*
 * Keeps two separate sets of windows: handles made up for the program's own widgets, and the
 * scripted list of other programs' windows. The queries by handle and the restore and raise
 * requests look only in the scripted list, so they find nothing for a handle from NativeWindow
 * unless a test added it there too. Effects end up in lists and maps for the test to read, while
 * injected input goes straight out to the event receiver.
 */
#include "platform/host/sim/SimWindows.h"

#include "platform/types/CopyToBuffer.h"

#include <QWidget>

#include <algorithm>

namespace host {

SimWindows::SimWindows(HostEvents& events) : m_events(events) {}

win::HWND SimWindows::NativeWindow(QWidget* widget)
{
    const auto found = m_ownHandles.find(widget);
    if (found != m_ownHandles.end())
        return found->second;
    // Handles count up from 0x100 as new widgets are asked about, so the second one gets 0x101.
    return m_ownHandles[widget] = m_nextHandle++;
}

void SimWindows::PublishWindow(win::HWND hwnd, const std::string& className, bool iconic)
{
    (void)iconic; // another copy of the program is scripted with AddWindow, not seen through this
    m_publishedClasses[hwnd] = className;
}

void SimWindows::SetStayOnTop(QWidget* widget, bool onTop) { m_stayOnTop[widget] = onTop; }

bool SimWindows::StaysOnTop(QWidget* widget) const
{
    // A widget never passed to SetStayOnTop counts as not on top; find keeps the query from adding
    // an entry for it.
    const auto found = m_stayOnTop.find(widget);
    return found != m_stayOnTop.end() && found->second;
}

// Without a widget the answer is the origin.
QPoint SimWindows::WindowPlace(QWidget* widget) { return widget ? widget->pos() : QPoint(); }

std::vector<win::HWND> SimWindows::TopLevelWindows()
{
    std::vector<win::HWND> handles;
    for (const auto& window : m_windows)
        handles.push_back(window.hwnd);
    return handles;
}

std::vector<SimWindow>::iterator SimWindows::Find(win::HWND hwnd)
{
    // With two entries for one handle the first added wins. The iterator must not be kept across
    // AddWindow, which may move the list.
    return std::find_if(m_windows.begin(), m_windows.end(), [hwnd](const SimWindow& w) { return w.hwnd == hwnd; });
}

std::optional<win::HINSTANCE> SimWindows::WindowInstance(win::HWND hwnd)
{
    const auto found = Find(hwnd);
    // An empty optional tells an unknown window from one whose instance is 0.
    if (found == m_windows.end())
        return std::nullopt;
    return found->instance;
}

std::optional<std::string> SimWindows::WindowClassName(win::HWND hwnd)
{
    const auto found = Find(hwnd);
    if (found == m_windows.end())
        return std::nullopt;
    return found->className;
}

bool SimWindows::WindowIconic(win::HWND hwnd)
{
    const auto found = Find(hwnd);
    return found != m_windows.end() && found->iconic;
}

bool SimWindows::RestoreWindow(win::HWND hwnd)
{
    const auto found = Find(hwnd);
    if (found == m_windows.end())
        return false;
    found->iconic = false;
    m_windowRequests.push_back({WindowRequest::Restore, hwnd});
    return true;
}

bool SimWindows::RaiseWindow(win::HWND hwnd)
{
    const auto found = Find(hwnd);
    if (found == m_windows.end())
        return false;
    // Only the request is noted: neither the order of the list nor the active window changes.
    m_windowRequests.push_back({WindowRequest::Raise, hwnd});
    return true;
}

win::HWND SimWindows::ActiveWindow() { return m_activeWindow; }

int SimWindows::WindowModule(win::HWND hwnd, char* buffer, int size)
{
    const auto found = Find(hwnd);
    return found == m_windows.end() ? 0 : win::CopyToBuffer(found->module, buffer, size);
}

bool SimWindows::AcceptsHook(int idHook)
{
    if (idHook == win::WH_JOURNALRECORD)
        return !m_refuseJournal;
    if (idHook == win::WH_GETMESSAGE)
        return !m_refuseGetMessage;
    // Other kinds cannot be refused, as RefuseHook ignores them.
    return true;
}

void SimWindows::RefuseHook(int idHook, bool refuse)
{
    if (idHook == win::WH_JOURNALRECORD)
        m_refuseJournal = refuse;
    else if (idHook == win::WH_GETMESSAGE)
        m_refuseGetMessage = refuse;
}

void SimWindows::ShowMessageBox(BoxKind kind, const std::string& caption, const std::string& text,
                                const std::function<void()>& show)
{
    (void)show; // answered at once, as if OK were pressed the moment it showed
    m_boxes.push_back({kind, caption, text});
}

void SimWindows::ClearBoxes() { m_boxes.clear(); }

void SimWindows::InjectMouseMove(int x, int y) { InjectInput(win::WM_MOUSEMOVE, x, y); }

void SimWindows::InjectInput(win::UINT message, int x, int y) { m_events.Input(message, x, y); }

void SimWindows::AddWindow(const SimWindow& window) { m_windows.push_back(window); }

void SimWindows::SetActiveWindow(win::HWND hwnd) { m_activeWindow = hwnd; }

} // namespace host
