#pragma once
// A host that plays every role itself, as the desktop and the sim host do.
#include "platform/host/DesktopParameters.h"
#include "platform/host/Host.h"
#include "platform/host/Machine.h"
#include "platform/host/Processes.h"
#include "platform/host/Sound.h"
#include "platform/host/WindowSystem.h"

namespace host {

class AllRolesHost : public Host,
                     public WindowSystem,
                     public Machine,
                     public DesktopParameters,
                     public Processes,
                     public Sound {
public:
    WindowSystem& Windows() final { return *this; }
    Machine& System() final { return *this; }
    DesktopParameters& Parameters() final { return *this; }
    Processes& Programs() final { return *this; }
    Sound& Audio() final { return *this; }
};

} // namespace host
