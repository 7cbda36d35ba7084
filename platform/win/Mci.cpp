/*
 * Forwards each wave call to the current host's sound device, which is looked up anew every time,
 * so the open wave, its position and the end handler are not kept here.
 */
#include "platform/win/Mci.h"

#include "platform/context/PlatformContext.h"
#include "platform/host/Host.h"
#include "platform/host/Sound.h"

namespace win {

namespace {

host::Sound& Audio() { return platform::PlatformContext::Current().Host().Audio(); }

} // namespace

host::WaveResult MciOpen(const std::string& dosPath) { return Audio().OpenWave(dosPath); }

host::WaveResult MciPlay() { return Audio().PlayWave(); }

void MciPause() { Audio().PauseWave(); }

void MciStop() { Audio().StopWave(); }

void MciClose() { Audio().CloseWave(); }

void MciNotify(std::function<void()> handler) { Audio().OnWaveEnd(std::move(handler)); }

} // namespace win
