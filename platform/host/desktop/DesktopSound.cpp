#include "platform/host/desktop/DesktopHost.h"

namespace host {

// Playing through the sound server comes with the sound program's player.
WaveResult DesktopHost::OpenWave(const std::string&) { return WaveResult::NoDevice; }
WaveResult DesktopHost::PlayWave() { return WaveResult::NoDevice; }
void DesktopHost::PauseWave() {}
void DesktopHost::StopWave() {}
void DesktopHost::CloseWave() {}
void DesktopHost::OnWaveEnd(std::function<void()>) {}
void DesktopHost::PlayEventWave(const std::string&) {}
void DesktopHost::EventSoundsChanged() {}

} // namespace host
