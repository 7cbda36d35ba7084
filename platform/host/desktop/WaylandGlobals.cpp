#include "platform/host/desktop/WaylandGlobals.h"

#include "platform/LogCategories.h"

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

void GlobalRemove(void*, wl_registry*, uint32_t) {}

const wl_registry_listener kListener{Global, GlobalRemove};

} // namespace

bool WaylandGlobals::Offers(std::string_view interfaceName)
{
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        qCInfo(lcSession) << "no Wayland compositor answers";
        return false;
    }
    Search search{interfaceName};
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kListener, &search);
    // One round trip: the compositor has announced every global by its end.
    const bool answered = wl_display_roundtrip(display) >= 0;
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return answered && search.found;
}

} // namespace host
