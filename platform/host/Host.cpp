#include "platform/host/Host.h"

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

} // namespace host
