/*
 * Passes each event on to the installed target; while there is none, SaverDue answers false and
 * EventSoundWave an empty string.
 */
#include "platform/host/HostEventRelay.h"

namespace host {

void HostEventRelay::SetTarget(HostEvents* target) { m_target = target; }

void HostEventRelay::Input(win::UINT message, int x, int y)
{
    // The pointer is loaded once, so a SetTarget(nullptr) on another thread cannot make it null
    // between the test and the call.
    if (HostEvents* target = m_target)
        target->Input(message, x, y);
}

void HostEventRelay::PlaybackEnded()
{
    if (HostEvents* target = m_target)
        target->PlaybackEnded();
}

void HostEventRelay::WindowRequested(win::HWND hwnd, WindowRequest request)
{
    if (HostEvents* target = m_target)
        target->WindowRequested(hwnd, request);
}

bool HostEventRelay::SaverDue()
{
    HostEvents* target = m_target;
    return target && target->SaverDue();
}

std::string HostEventRelay::EventSoundWave(const std::string& event)
{
    HostEvents* target = m_target;
    return target ? target->EventSoundWave(event) : std::string();
}

} // namespace host
