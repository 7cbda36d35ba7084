// tessaly-sound: the desktop host's sound, in a process of its own so that libpulse, libsndfile
// and their codec libraries never load in the bar's. It prints the number of sinks the sound
// server has (0, and a line "why ..." when none answers), then follows the server and plays what
// the host commands (SoundService) until its stdin ends or the host dies.
#include "platform/host/desktop/PulseProbe.h"
#include "platform/host/desktop/sound/HostChannel.h"
#include "platform/host/desktop/sound/SoundService.h"

#include <csignal>
#include <sys/prctl.h>

int main()
{
    const auto start = std::chrono::steady_clock::now();
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    std::signal(SIGPIPE, SIG_IGN);
    // Without a socket to try the answer is known before the library is loaded.
    const bool answered = !host::PulseProbe::ServerMayAnswer();
    if (answered) {
        host::HostChannel::Say("0");
        host::HostChannel::Say("why no sound server socket and none configured");
    }
    if (const host::PulseLibrary* pa = host::PulseLibrary::Load())
        return host::SoundService(*pa, start, answered).Run();
    if (!answered) {
        host::HostChannel::Say("0");
        host::HostChannel::Say("why libpulse cannot be loaded");
    }
    host::HostChannel channel;
    while (channel.Read([](std::string_view word, std::string_view) {
        if (word == "open" || word == "play")
            host::HostChannel::Say("nodevice");
    })) {
    }
    return 0;
}
