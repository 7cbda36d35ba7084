#pragma once
// The X server's saver suspended by a client (XScreenSaverSuspend, as video players call it),
// read on a display connection of its own. The end of a suspend is announced to no one; the
// server counts the idle time again from it, so the delay runs from the end by itself.
#include "platform/host/desktop/SaverInhibitor.h"
#include "platform/host/desktop/X11IdleTime.h"

namespace host {

class X11SuspendInhibitor : public SaverInhibitor {
public:
    bool Inhibited() override;
    bool AnnouncesEnd() const override;

private:
    X11IdleTime m_server;
};

} // namespace host
