#include "platform/host/sim/SimHost.h"

#include "platform/win/Hooks.h"

namespace host {

void SimHost::InjectMouseMove(int x, int y)
{
    InjectInput(win::WM_MOUSEMOVE, x, y);
}

void SimHost::InjectInput(win::UINT message, int x, int y)
{
    win::EVENTMSG event;
    event.message = message;
    // Coordinates travel as 16-bit words, as in the system's own records.
    event.paramL = win::UINT(x);
    event.paramH = win::UINT(y);
    event.time = TickCount();
    win::RecordInputEvent(event);
}

} // namespace host
