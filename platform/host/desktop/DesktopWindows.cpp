// The desktop host's window side over X11: instances and the single-instance lock, our windows
// as other programs see them, other programs' windows, stay-on-top, the active window and the
// pointer watch. Without an X display every answer is empty.
#include "platform/host/desktop/DesktopHost.h"

#include "platform/host/desktop/DesktopWallpaper.h"
#include "platform/host/desktop/InstanceLock.h"
#include "platform/host/desktop/SaverService.h"
#include "platform/host/desktop/SoundProgram.h"
#include "platform/host/desktop/StayOnTop.h"
#include "platform/host/desktop/TerminationWatch.h"
#include "platform/host/desktop/X11Session.h"

#include <QWidget>

#include <unistd.h>

namespace host {

DesktopHost::DesktopHost() : DesktopHost(nullptr) {}

DesktopHost::DesktopHost(std::unique_ptr<SoundProgram> sound)
    : m_soundContext(std::make_unique<QObject>()), m_sound(std::move(sound))
{
    if (m_sound)
        m_sound->SetEndHandler([this] { WaveEnded(); });
}

DesktopHost::~DesktopHost() = default;

X11Session* DesktopHost::X11()
{
    QCoreApplication* application = QCoreApplication::instance();
    // A QPointer turns null when its application goes, taking Qt's connection with it.
    const bool stale = !m_x11Resolved || m_x11Application.data() != application
        || (m_x11ViaApplication && !m_x11Application);
    if (stale) {
        m_x11.reset();
        m_x11 = X11Session::Open(m_startedPrograms);
        m_x11Application = application;
        m_x11ViaApplication = application != nullptr;
        m_x11Resolved = true;
        if (m_x11 && m_watchPointer)
            m_x11->WatchPointer(*this);
    }
    return m_x11.get();
}

bool DesktopHost::AcceptsHook(int idHook)
{
    if (idHook == win::WH_JOURNALRECORD && !m_watchPointer) {
        m_watchPointer = true;
        if (X11Session* x = X11())
            x->WatchPointer(*this);
    }
    return true;
}

win::HINSTANCE DesktopHost::CurrentInstance() { return win::HINSTANCE(getpid()); }

win::HINSTANCE DesktopHost::PreviousInstance()
{
    if (!m_previousInstance) {
        m_instanceLock = std::make_unique<InstanceLock>();
        const auto file = InstanceLock::DefaultFile();
        m_previousInstance = file ? m_instanceLock->Acquire(*file, getpid()) : 0;
    }
    return *m_previousInstance;
}

win::HWND DesktopHost::NativeWindow(QWidget* widget)
{
    // Creating the native window is what gives a never-shown window (the application window)
    // an X window that other programs can find.
    return widget ? win::HWND(widget->winId()) : 0;
}

void DesktopHost::PublishWindow(win::HWND hwnd, const std::string& className, bool iconic)
{
    X11Session* x = X11();
    if (!x || !x->Connection().IsQt() || hwnd == 0)
        return;
    // Our windows hear other copies' requests from now on.
    x->WatchEvents();
    x->Windows().Publish(hwnd, className, iconic);
    // Known from now on, so its place is kept for when the display has gone.
    x->Places().Track(hwnd);
}

void DesktopHost::SetStayOnTop(QWidget* widget, bool onTop)
{
    X11Session* x = X11();
    if (!x || !widget)
        return;
    if (StayOnTop* keeper = x->StayOnTopKeeper())
        keeper->Set(widget, onTop);
}

QPoint DesktopHost::WindowPlace(QWidget* widget)
{
    if (!widget)
        return {};
    const auto hwnd = xcb_window_t(widget->internalWinId());
    X11Session* x = X11();
    if (!x || hwnd == 0)
        return widget->pos();
    if (const auto place = x->Places().Refresh(hwnd))
        return *place;
    return x->Places().Last(hwnd).value_or(widget->pos());
}

std::vector<win::HWND> DesktopHost::TopLevelWindows()
{
    X11Session* x = X11();
    if (!x)
        return {};
    const std::vector<xcb_window_t> windows = x->Windows().TopLevel();
    return {windows.begin(), windows.end()};
}

std::optional<win::HINSTANCE> DesktopHost::WindowInstance(win::HWND hwnd)
{
    X11Session* x = X11();
    if (!x || hwnd == 0)
        return std::nullopt;
    return x->Windows().Pid(hwnd);
}

std::optional<std::string> DesktopHost::WindowClassName(win::HWND hwnd)
{
    X11Session* x = X11();
    if (!x || hwnd == 0)
        return std::nullopt;
    return x->Windows().ClassName(hwnd);
}

bool DesktopHost::WindowIconic(win::HWND hwnd)
{
    X11Session* x = X11();
    return x && hwnd != 0 && x->Windows().Iconic(hwnd);
}

bool DesktopHost::RestoreWindow(win::HWND hwnd)
{
    X11Session* x = X11();
    return x && hwnd != 0 && x->Windows().Restore(hwnd);
}

bool DesktopHost::RaiseWindow(win::HWND hwnd)
{
    X11Session* x = X11();
    return x && hwnd != 0 && x->Windows().Raise(hwnd);
}

win::HWND DesktopHost::ActiveWindow()
{
    X11Session* x = X11();
    if (!x)
        return 0;
    x->WatchEvents();
    return x->Active().Active();
}

int DesktopHost::WindowModule(win::HWND hwnd, char* buffer, int size)
{
    X11Session* x = X11();
    if (!x)
        return 0;
    x->WatchEvents();
    return x->Active().Module(hwnd, buffer, size);
}

} // namespace host
