#include "platform/context/PlatformContext.h"

#include "platform/dos/DosNamespace.h"
#include "platform/dos/DosPath.h"
#include "platform/host/Host.h"
#include "platform/host/Sound.h"
#include "platform/profile/ProfileEngine.h"
#include "platform/profile/ProfileText.h"
#include "platform/vcl/TApplication.h"
#include "platform/win/HookChains.h"
#include "platform/win/IconStore.h"
#include "platform/win/LayerEvents.h"
#include "platform/win/Menus.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/OwnWindows.h"
#include "platform/win/RunnerPrefix.h"
#include "platform/win/StartWatch.h"
#include "platform/win/WindowProcs.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

// The one process-wide pointer of the layer: its free functions (the Windows API has no context
// argument) reach the living context through it. It is a plain pointer on purpose. When the X
// display goes, Qt's xcb plugin calls exit(), which runs static destructors but unwinds no
// stack: the context, an automatic object of main() or of a test, is then never destroyed,
// so windows that Qt still closes during exit find every part alive, and this pointer has no
// destructor that could run before them.
std::atomic<PlatformContext*> g_current{nullptr};

[[noreturn]] void Fail(const char* why)
{
    std::fprintf(stderr, "tessaly: %s\n", why);
    std::abort();
}

// Whether a committed save may have changed WIN.INI's [sounds], which the host mirrors.
bool TouchesEventSounds(const std::vector<profile::SavedFile>& saved, const dos::DosNamespace& dos)
{
    const auto winIni = dos.ProfilePath("win.ini");
    for (const auto& file : saved)
        if (winIni && file.file == *winIni)
            for (const auto& section : file.sections)
                if (profile::EqualNoCase(section, "sounds"))
                    return true;
    return false;
}

} // namespace

PlatformContext::PlatformContext(std::filesystem::path prefix, const HostFactory& makeHost)
{
    PlatformContext* none = nullptr;
    if (!g_current.compare_exchange_strong(none, this))
        Fail("a platform context already exists");
    // The profile engine keeps its save records in the prefix, and completes a save that a kill
    // cut short before the namespace or anyone else reads a file.
    std::error_code ec;
    const auto absolute = prefix.empty() ? prefix : std::filesystem::absolute(prefix, ec);
    m_profiles = std::make_unique<profile::ProfileEngine>(ec ? prefix : absolute);
    m_dos = std::make_unique<dos::DosNamespace>(std::move(prefix));
    m_queue = std::make_unique<win::MessageQueue>();
    m_hooks = std::make_unique<win::HookChains>();
    m_procs = std::make_unique<win::WindowProcs>();
    m_windows = std::make_unique<win::OwnWindows>();
    m_menus = std::make_unique<win::Menus>();
    m_icons = std::make_unique<win::IconStore>();
    m_application = std::make_unique<vcl::TApplication>();
    m_runner = std::make_unique<win::RunnerPrefix>();
    m_starts = std::make_unique<win::StartWatch>();
    m_events = std::make_unique<win::LayerEvents>();
    if (makeHost) {
        m_host = makeHost();
        m_host->SetEvents(m_events.get());
    }
    m_profiles->AddSaveObserver([this](const std::vector<profile::SavedFile>& saved) {
        if (m_host && TouchesEventSounds(saved, *m_dos))
            m_host->Audio().EventSoundsChanged();
    });
}

PlatformContext::~PlatformContext()
{
    m_application.reset();
    m_host.reset();
    g_current.store(nullptr);
}

PlatformContext& PlatformContext::Current()
{
    PlatformContext* current = g_current.load(std::memory_order_acquire);
    if (!current)
        Fail("no platform context");
    return *current;
}

host::Host& PlatformContext::Host() const
{
    if (!m_host)
        Fail("no host behind the platform context");
    return *m_host;
}

} // namespace platform
