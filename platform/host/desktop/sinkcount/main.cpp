// tessaly-sinks: prints the number of sinks the sound server has, or 0 and on a second line why
// none answered. The
// desktop host asks through this program so that the sound library and its codec libraries are
// loaded in a process of their own, never in the bar's while it starts.
#include "platform/host/desktop/PulseProbe.h"

#include <cstdio>

int main()
{
    const auto answer = host::PulseProbe::CountSinks();
    std::printf("%u\n", answer.sinks);
    if (answer.failure)
        std::printf("%s\n", answer.failure);
    return 0;
}
