/*
 * Builds the platform context with a desktop host behind it, then applies the system's look to Qt.
 */
#include "platform/context/DesktopProgram.h"

#include "platform/dos/DosNamespace.h"
#include "platform/host/desktop/DesktopHost.h"
#include "platform/host/desktop/SoundProgram.h"
#include "platform/vcl/SystemLook.h"

namespace platform {

DesktopProgram::DesktopProgram(std::unique_ptr<host::SoundProgram> sound)
    : m_context(dos::DosNamespace::DefaultPrefix(), [&sound]() -> std::unique_ptr<host::Host> {
        // The factory runs inside m_context's constructor, so the parameter captured by reference
        // is still alive.
        if (sound)
            return std::make_unique<host::DesktopHost>(std::move(sound));
        return std::make_unique<host::DesktopHost>();
    })
{
    vcl::ApplySystemStyle();
    vcl::ApplySystemColors();
}

} // namespace platform
