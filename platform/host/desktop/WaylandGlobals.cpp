/*
 * Answers whether the session's compositor announces a given global. Each question resolves the
 * client library's functions afresh, connects, asks for the registry and waits one round trip
 * while the listener compares each announced name with the wanted one, then takes the connection
 * down again. The result sits on the asker's stack and the listener gets its address, so no event
 * may be dispatched once Offers has returned.
 */
#include "platform/host/desktop/WaylandGlobals.h"

#include "platform/LogCategories.h"
#include "platform/host/desktop/SharedLibrary.h"

#include <wayland-client.h>

namespace host {

namespace {

struct Search {
    std::string_view name;
    bool found = false;
};

void Global(void* data, wl_registry*, uint32_t, const char* interfaceName, uint32_t)
{
    auto* search = static_cast<Search*>(data);
    if (search->name == interfaceName)
        search->found = true;
}

// Required though it does nothing: libwayland calls through the listener's pointers and aborts on
// a null one.
void GlobalRemove(void*, wl_registry*, uint32_t) {}

const wl_registry_listener kListener{Global, GlobalRemove};

// The client library's functions, opened at the first question: a session on X11 never loads it.
// The header's inline requests are spelt out over the proxy functions they stand for.
struct WaylandClient {
    WaylandClient()
    {
        // The chain stops at the first name that fails, leaving the later pointers null, so none
        // of them may be called unless loaded is true.
        loaded = library.Resolve("wl_display_connect", connect) && library.Resolve("wl_display_disconnect", disconnect)
            && library.Resolve("wl_display_roundtrip", roundtrip)
            && library.Resolve("wl_proxy_marshal_flags", marshalFlags)
            && library.Resolve("wl_proxy_get_version", getVersion)
            && library.Resolve("wl_proxy_add_listener", addListener) && library.Resolve("wl_proxy_destroy", destroy)
            && library.Resolve("wl_registry_interface", registryInterface);
    }

    SharedLibrary library{"libwayland-client.so.0"};
    bool loaded = false;
    decltype(&wl_display_connect) connect = nullptr;
    decltype(&wl_display_disconnect) disconnect = nullptr;
    decltype(&wl_display_roundtrip) roundtrip = nullptr;
    decltype(&wl_proxy_marshal_flags) marshalFlags = nullptr;
    decltype(&wl_proxy_get_version) getVersion = nullptr;
    decltype(&wl_proxy_add_listener) addListener = nullptr;
    decltype(&wl_proxy_destroy) destroy = nullptr;
    const wl_interface* registryInterface = nullptr;
};

} // namespace

bool WaylandGlobals::Offers(std::string_view interfaceName)
{
    const WaylandClient client;
    if (!client.loaded) {
        qCWarning(lcSession) << "the Wayland client library cannot be loaded:" << client.library.Error().c_str();
        return false;
    }
    wl_display* display = client.connect(nullptr);
    if (!display) {
        qCInfo(lcSession) << "no Wayland compositor answers";
        return false;
    }
    Search search{interfaceName};
    auto* proxy = reinterpret_cast<wl_proxy*>(display);
    // This is wl_display_get_registry written out: the new proxy takes the display's version, no
    // flags are set, and the null stands in for the new object's id.
    wl_proxy* registry = client.marshalFlags(proxy, WL_DISPLAY_GET_REGISTRY, client.registryInterface,
                                             client.getVersion(proxy), 0, nullptr);
    // Added before the round trip, since that is where the announcements are dispatched.
    client.addListener(registry, reinterpret_cast<void (**)(void)>(const_cast<wl_registry_listener*>(&kListener)),
                       &search);
    // One round trip: the compositor has announced every global by its end.
    const bool answered = client.roundtrip(display) >= 0;
    // The proxy goes before the disconnect, which frees the display it belongs to.
    client.destroy(registry);
    client.disconnect(display);
    // A connection that broke during the round trip counts as no, even if the name had been seen
    // by then.
    return answered && search.found;
}

} // namespace host
