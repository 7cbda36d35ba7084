#pragma once
// The layer's side of what the hosts report: input goes through the journal-record chain, the
// end of playback is posted as MM_WOM_DONE, other copies' requests reach our windows, the saver
// is started as SC_SCREENSAVE starts it, and event waves are read from WIN.INI [sounds].
#include "platform/host/HostEvents.h"

namespace win {

class LayerEvents : public host::HostEvents {
public:
    // Stamped with the installed host's tick count, as the system stamps its own records.
    void Input(UINT message, int x, int y) override;
    // Posted as a thread message (window 0), where the WH_GETMESSAGE chain sees it.
    void PlaybackEnded() override;
    // Only a window this process registered is acted on: for any other, ShowWindow would ask the
    // host, and so send the request to itself again.
    void WindowRequested(HWND hwnd, host::WindowRequest request) override;
    bool SaverDue() override;
    std::string EventSoundWave(const std::string& event) override;
};

} // namespace win
