#pragma once
// The set-up that every program of ours on the real desktop shares: the platform context over
// the default prefix with the desktop host behind it, and the system's look (the style, the
// fonts and WIN.INI's colours) on Qt's widgets. Made after the QApplication, ended before it.
#include "platform/context/PlatformContext.h"
#include "platform/host/desktop/SoundProgram.h"

#include <memory>

namespace platform {

class DesktopProgram {
public:
    // With the sound program when it was started ahead (see DesktopHost::CountWaveDevicesAhead).
    explicit DesktopProgram(std::unique_ptr<host::SoundProgram> sound = nullptr);

    PlatformContext& Context() { return m_context; }

private:
    PlatformContext m_context;
};

} // namespace platform
