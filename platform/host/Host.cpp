/*
 * Holds the pointer to the installed host and routes every role's Current() through it. Install
 * must therefore come before any role is asked for: without a host, Host::Current() prints a
 * message and aborts instead of returning. IsInstalled lets a caller check first.
 */
#include "platform/host/Host.h"

#include "platform/host/DesktopParameters.h"
#include "platform/host/Machine.h"
#include "platform/host/Processes.h"
#include "platform/host/Sound.h"
#include "platform/host/WindowSystem.h"

#include <cstdio>
#include <cstdlib>

namespace host {

namespace {
Host* g_current = nullptr;
}

Host& Host::Current()
{
    if (!g_current) {
        std::fputs("tessaly: no host installed\n", stderr);
        std::abort();
    }
    return *g_current;
}

void Host::Install(Host* host) { g_current = host; }

bool Host::IsInstalled() { return g_current != nullptr; }

WindowSystem& WindowSystem::Current() { return Host::Current().Windows(); }
Machine& Machine::Current() { return Host::Current().System(); }
DesktopParameters& DesktopParameters::Current() { return Host::Current().Parameters(); }
Processes& Processes::Current() { return Host::Current().Programs(); }
Sound& Sound::Current() { return Host::Current().Audio(); }

} // namespace host
