#pragma once
// The layer's whole state for one run: the machine behind it, the DOS namespace, the profile
// engine, the message queue, the hook chains, the window registries, the menus, the icon store
// and the application object. The program's entry (or a test's fixture) makes one and ends it
// whole; while it lives it is the current context that the layer's free functions work on. The
// host reports what happens on the machine to the context's layer events.
//
// This header sits at the bottom floor of the layer: it names the parts without their headers,
// so every floor can reach its own part through the context without including a floor above it.
// The source, which makes every part, sits at the top.
#include <filesystem>
#include <functional>
#include <memory>

namespace host {
class Host;
}
namespace dos {
class DosNamespace;
}
namespace profile {
class ProfileEngine;
}
namespace win {
class MessageQueue;
class HookChains;
class WindowProcs;
struct OwnWindows;
struct Menus;
class IconStore;
class LayerEvents;
class RunnerPrefix;
class StartWatch;
} // namespace win
namespace vcl {
class TApplication;
}

namespace platform {

class PlatformContext {
public:
    using HostFactory = std::function<std::unique_ptr<host::Host>()>;

    // Makes the parts over the prefix (populating it on first use), becomes the current context,
    // and only then makes the host, so that a host's threads find the namespace from their
    // start. Without a factory the process has no machine behind it (progman, a unit test).
    // One context at a time: making a second while one lives ends the process.
    explicit PlatformContext(std::filesystem::path prefix, const HostFactory& makeHost = {});
    // The application object goes first (its window and its end-request handler leave the host),
    // then the host (its threads end while the parts they use are still there), then the rest.
    ~PlatformContext();
    PlatformContext(const PlatformContext&) = delete;
    PlatformContext& operator=(const PlatformContext&) = delete;

    // The living context; ends the process when there is none.
    static PlatformContext& Current();

    // Ends the process when the context was made without a host.
    host::Host& Host() const;
    dos::DosNamespace& Dos() const { return *m_dos; }
    profile::ProfileEngine& Profiles() const { return *m_profiles; }
    win::MessageQueue& Queue() const { return *m_queue; }
    win::HookChains& Hooks() const { return *m_hooks; }
    win::WindowProcs& Procs() const { return *m_procs; }
    win::OwnWindows& Windows() const { return *m_windows; }
    win::Menus& Menus() const { return *m_menus; }
    win::IconStore& Icons() const { return *m_icons; }
    vcl::TApplication& Application() const { return *m_application; }
    // Where the host reports what happens on the machine.
    win::LayerEvents& Events() const { return *m_events; }
    // The Windows runner's part of the prefix, and the watch over the starts it runs.
    win::RunnerPrefix& Runner() const { return *m_runner; }
    win::StartWatch& Starts() const { return *m_starts; }

private:
    std::unique_ptr<dos::DosNamespace> m_dos;
    std::unique_ptr<profile::ProfileEngine> m_profiles;
    std::unique_ptr<win::MessageQueue> m_queue;
    std::unique_ptr<win::HookChains> m_hooks;
    std::unique_ptr<win::WindowProcs> m_procs;
    std::unique_ptr<win::OwnWindows> m_windows;
    std::unique_ptr<win::Menus> m_menus;
    std::unique_ptr<win::IconStore> m_icons;
    std::unique_ptr<vcl::TApplication> m_application;
    std::unique_ptr<win::RunnerPrefix> m_runner;
    std::unique_ptr<win::StartWatch> m_starts;
    // Made before the host and ended after it: the host's threads may report until it has gone.
    std::unique_ptr<win::LayerEvents> m_events;
    std::unique_ptr<host::Host> m_host;
};

} // namespace platform
