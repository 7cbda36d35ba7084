#pragma once
// What happens on the machine, as a host reports it to the layer above it: the layer implements
// this and installs it into the host, so that no host calls up into the API it serves.
#include "platform/types/WinTypes.h"

#include <string>

namespace host {

// What another copy of the program asks of one of our windows.
enum class WindowRequest { Restore, Raise };

class HostEvents {
public:
    virtual ~HostEvents() = default;

    // An input event of the whole screen, for the journal-record chain.
    virtual void Input(win::UINT message, int x, int y) = 0;
    // Some playback on the machine ended, this program's or another's. Any thread may call it.
    virtual void PlaybackEnded() = 0;
    // Another copy asked one of our windows to restore itself or come to the top; the layer acts
    // only on a window it knows.
    virtual void WindowRequested(win::HWND hwnd, WindowRequest request) = 0;
    // The user has been idle for the saver's delay: the layer starts its screen saver; false when
    // none could start.
    virtual bool SaverDue() = 0;
    // The DOS path of the wave the layer plays for a system event; empty for none.
    virtual std::string EventSoundWave(const std::string& event) = 0;
};

} // namespace host
