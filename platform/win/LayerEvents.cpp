/*
 * Turns what the host reports into the layer's own calls, keeping no state between them. Input,
 * playback end and window requests are passed on without an answer, while the saver and sound
 * queries return a result to the host.
 */
#include "platform/win/LayerEvents.h"

#include "platform/LogCategories.h"
#include "platform/host/Machine.h"
#include "platform/win/Hooks.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Shell.h"
#include "platform/win/System.h"
#include "platform/win/Window.h"

#include <algorithm>
#include <vector>

namespace win {

void LayerEvents::Input(UINT message, int x, int y)
{
    EVENTMSG event;
    event.message = message;
    // Coordinates travel as 16-bit words, as in the system's own records.
    event.paramL = UINT(x);
    event.paramH = UINT(y);
    event.time = host::Machine::Current().TickCount();
    RecordInputEvent(event);
}

void LayerEvents::PlaybackEnded() { PostMessage(0, MM_WOM_DONE, 0, 0); }

void LayerEvents::WindowRequested(HWND hwnd, host::WindowRequest request)
{
    // The handle comes from outside, so it must be among this process's windows before anything is
    // done with it.
    const std::vector<HWND> own = OwnWindowHandles();
    if (std::find(own.begin(), own.end(), hwnd) == own.end())
        return;
    if (request == host::WindowRequest::Restore)
        ShowWindow(hwnd, SW_RESTORE);
    else
        BringWindowToTop(hwnd);
}

bool LayerEvents::SaverDue()
{
    const UINT result = StartScreenSaver();
    // Results below 32 are error codes, so 32 itself already counts as started.
    if (result < 32) {
        qCWarning(lcProcess) << "the screen saver cannot start: error" << result;
        return false;
    }
    return true;
}

// The win:: is needed: the bare name would find this member, and since a const char* converts to
// std::string, it would call itself without end.
std::string LayerEvents::EventSoundWave(const std::string& event) { return win::EventSoundWave(event.c_str()); }

} // namespace win
