#pragma once
// The simulated machine's window system: own windows get made-up handles, other programs'
// windows are scripted, requests to them and message boxes are recorded, and input is injected
// as the desktop's would arrive.
#include "platform/host/HostEvents.h"
#include "platform/host/WindowSystem.h"

#include <map>

namespace host {

// A window of another program on the simulated machine.
struct SimWindow {
    win::HWND hwnd = 0;
    win::HINSTANCE instance = 0;
    std::string className;
    bool iconic = false;
    std::string module; // DOS path of its program module
};

struct RecordedWindowRequest {
    WindowRequest request;
    win::HWND hwnd;
};

struct RecordedBox {
    BoxKind kind;
    std::string caption;
    std::string text;
};

class SimWindows : public WindowSystem {
public:
    // Injected input is reported to `events`.
    explicit SimWindows(HostEvents& events);

    // A made-up handle, the same for the widget each time.
    win::HWND NativeWindow(QWidget* widget) override;
    // Recorded in PublishedClasses.
    void PublishWindow(win::HWND hwnd, const std::string& className, bool iconic) override;
    // Recorded: StaysOnTop tells.
    void SetStayOnTop(QWidget* widget, bool onTop) override;
    // The widget's own idea of its place: no window manager moves it.
    QPoint WindowPlace(QWidget* widget) override;
    // AddWindow's windows and their facts; this program's own are not among them.
    std::vector<win::HWND> TopLevelWindows() override;
    std::optional<win::HINSTANCE> WindowInstance(win::HWND hwnd) override;
    std::optional<std::string> WindowClassName(win::HWND hwnd) override;
    bool WindowIconic(win::HWND hwnd) override;
    // As SetActiveWindow scripted it.
    win::HWND ActiveWindow() override;
    int WindowModule(win::HWND hwnd, char* buffer, int size) override;
    // Recorded in WindowRequests; a restored window is no longer iconic.
    bool RestoreWindow(win::HWND hwnd) override;
    bool RaiseWindow(win::HWND hwnd) override;
    // Unless refused with RefuseHook.
    bool AcceptsHook(int idHook) override;
    // Recorded and answered at once: the box is never made, nothing blocks.
    void ShowMessageBox(BoxKind kind, const std::string& caption, const std::string& text,
                        const std::function<void()>& show) override;

    // Makes SetWindowsHookEx fail for this hook kind until allowed again.
    void RefuseHook(int idHook, bool refuse);
    // Feeds one pointer move through the journal-record chain, as the desktop's input would.
    void InjectMouseMove(int x, int y);
    // Feeds any input message through the journal-record chain.
    void InjectInput(win::UINT message, int x, int y);
    // Other programs' windows, in the order the machine enumerates them.
    void AddWindow(const SimWindow& window);
    // The active window: one of AddWindow's, one of this program's, or 0 for none.
    void SetActiveWindow(win::HWND hwnd);
    const std::vector<RecordedWindowRequest>& WindowRequests() const { return m_windowRequests; }
    // Whether the widget was last made a stay-on-top window.
    bool StaysOnTop(QWidget* widget) const;
    const std::map<win::HWND, std::string>& PublishedClasses() const { return m_publishedClasses; }
    const std::vector<RecordedBox>& Boxes() const { return m_boxes; }
    void ClearBoxes();

private:
    std::vector<SimWindow>::iterator Find(win::HWND hwnd);

    HostEvents& m_events;
    bool m_refuseJournal = false;
    bool m_refuseGetMessage = false;
    win::HWND m_nextHandle = 0x100;
    win::HWND m_activeWindow = 0;
    std::map<QWidget*, win::HWND> m_ownHandles;
    std::map<win::HWND, std::string> m_publishedClasses;
    std::map<QWidget*, bool> m_stayOnTop;
    std::vector<SimWindow> m_windows;
    std::vector<RecordedWindowRequest> m_windowRequests;
    std::vector<RecordedBox> m_boxes;
};

} // namespace host
