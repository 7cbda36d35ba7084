#pragma once
// The host's end of the layer's events: what the roles report goes to the events the layer
// installed, and is dropped while none are (a host used without the layer, as in its own tests).
#include "platform/host/HostEvents.h"

#include <atomic>

namespace host {

class HostEventRelay : public HostEvents {
public:
    // nullptr drops what happens from now on.
    void SetTarget(HostEvents* target);

    void Input(win::UINT message, int x, int y) override;
    void PlaybackEnded() override;
    void WindowRequested(win::HWND hwnd, WindowRequest request) override;
    bool SaverDue() override;
    std::string EventSoundWave(const std::string& event) override;

private:
    // Atomic: the end of playback is heard on the sound program's reading thread.
    std::atomic<HostEvents*> m_target{nullptr};
};

} // namespace host
