// tessaly-sinks: prints the number of sinks the sound server has, or 0 when none answers. The
// desktop host asks through this program so that the sound library and its codec libraries are
// loaded in a process of their own, never in the bar's while it starts.
#include "platform/host/desktop/PulseProbe.h"

#include <cstdio>

int main()
{
    std::printf("%u\n", host::PulseProbe::CountSinks());
    return 0;
}
