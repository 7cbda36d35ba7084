// A Wayland-native window for the idle-time tests, written on the Wayland client library alone:
// one white toplevel titled "Wayland typing target" that prints "key N" for the Nth key it is
// sent while it has the keyboard focus, so a test can tell that typing reached a Wayland program.
#include "xdg-shell-client-protocol.h"

#include <wayland-client.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 120;

// Lives on main's stack and reaches the listeners as their data pointer, so it must outlast the
// dispatch loop. A pointer still null after the first round trip tells main what the compositor
// lacks.
struct Window {
    wl_compositor* compositor = nullptr;
    wl_shm* shm = nullptr;
    xdg_wm_base* shell = nullptr;
    wl_seat* seat = nullptr;
    wl_surface* surface = nullptr;
    wl_buffer* buffer = nullptr;
    int keys = 0;
};

// Runs once per announced global. Binding at version 1 keeps out events added later, so the
// listeners can leave those handlers unset. Of several seats the first is kept.
void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t)
{
    auto& window = *static_cast<Window*>(data);
    if (std::strcmp(interface, wl_compositor_interface.name) == 0)
        window.compositor = static_cast<wl_compositor*>(wl_registry_bind(registry, name, &wl_compositor_interface, 1));
    else if (std::strcmp(interface, wl_shm_interface.name) == 0)
        window.shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
    else if (std::strcmp(interface, xdg_wm_base_interface.name) == 0)
        window.shell = static_cast<xdg_wm_base*>(wl_registry_bind(registry, name, &xdg_wm_base_interface, 1));
    else if (std::strcmp(interface, wl_seat_interface.name) == 0 && !window.seat)
        window.seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
}

// A white buffer of the window's size in shared memory.
wl_buffer* WhiteBuffer(wl_shm* shm)
{
    // 320 pixels of 4 bytes make a stride of 1280 bytes; 120 rows make 153600 bytes.
    const int stride = kWidth * 4;
    const int size = stride * kHeight;
    const int fd = memfd_create("typing-target", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, size) != 0)
        return nullptr;
    void* pixels = mmap(nullptr, std::size_t(size), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (pixels == MAP_FAILED)
        return nullptr;
    // Bytes of 0xFF are white in XRGB8888, whose X byte is ignored. The mapping can go at once, as
    // the memory file keeps the pixels.
    std::memset(pixels, 0xFF, std::size_t(size));
    munmap(pixels, std::size_t(size));
    wl_shm_pool* pool = wl_shm_create_pool(shm, fd, size);
    wl_buffer* buffer = wl_shm_pool_create_buffer(pool, 0, kWidth, kHeight, stride, WL_SHM_FORMAT_XRGB8888);
    // The buffer keeps the pool's memory alive and libwayland sends a duplicate of the descriptor,
    // so both can be given up here.
    wl_shm_pool_destroy(pool);
    close(fd);
    return buffer;
}

// The keymap's descriptor belongs to the client and would leak if left open. The keymap is not
// read, so a key counts whatever its symbol.
const wl_keyboard_listener kKeyboard{
    [](void*, wl_keyboard*, std::uint32_t, int fd, std::uint32_t) { close(fd); },
    [](void*, wl_keyboard*, std::uint32_t, wl_surface*, wl_array*) {},
    [](void*, wl_keyboard*, std::uint32_t, wl_surface*) {},
    [](void* data, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t state) {
        if (state != WL_KEYBOARD_KEY_STATE_PRESSED)
            return;
        std::printf("key %d\n", ++static_cast<Window*>(data)->keys);
        // Stdout into a log file is block-buffered; without the flush the test would not see the
        // line in time.
        std::fflush(stdout);
    },
    [](void*, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) {},
    [](void*, wl_keyboard*, std::int32_t, std::int32_t) {},
};

// The second handler is for the seat's name, an event of version 2 that a seat bound at version 1
// is not sent.
const wl_seat_listener kSeat{
    [](void* data, wl_seat* seat, std::uint32_t capabilities) {
        if (capabilities & WL_SEAT_CAPABILITY_KEYBOARD)
            wl_keyboard_add_listener(wl_seat_get_keyboard(seat), &kKeyboard, data);
    },
    nullptr,
};

const xdg_wm_base_listener kShell{[](void*, xdg_wm_base* shell, std::uint32_t serial) { xdg_wm_base_pong(shell, serial); }};

const xdg_surface_listener kShellSurface{[](void* data, xdg_surface* shellSurface, std::uint32_t serial) {
    auto& window = *static_cast<Window*>(data);
    // The acknowledgement must precede the commit that answers it. xdg-shell forbids a buffer
    // before the first configure, so the pixels are attached here and not in main.
    xdg_surface_ack_configure(shellSurface, serial);
    wl_surface_attach(window.surface, window.buffer, 0, 0);
    wl_surface_damage(window.surface, 0, 0, kWidth, kHeight);
    wl_surface_commit(window.surface);
}};

const xdg_toplevel_listener kToplevel{
    [](void*, xdg_toplevel*, std::int32_t, std::int32_t, wl_array*) {},
    [](void*, xdg_toplevel*) {},
};

} // namespace

int main()
{
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "no Wayland compositor answers\n");
        return 1;
    }
    Window window;
    const wl_registry_listener registry{&Global, [](void*, wl_registry*, std::uint32_t) {}};
    wl_registry_add_listener(wl_display_get_registry(display), &registry, &window);
    wl_display_roundtrip(display);
    if (!window.compositor || !window.shm || !window.shell || !window.seat) {
        std::fprintf(stderr, "the compositor lacks a compositor, shared memory, xdg-shell or a seat\n");
        return 1;
    }
    // Listeners go on before the next dispatch, as libwayland drops events for an object without
    // one.
    xdg_wm_base_add_listener(window.shell, &kShell, nullptr);
    wl_seat_add_listener(window.seat, &kSeat, &window);
    window.buffer = WhiteBuffer(window.shm);
    window.surface = wl_compositor_create_surface(window.compositor);
    xdg_surface* shellSurface = xdg_wm_base_get_xdg_surface(window.shell, window.surface);
    xdg_surface_add_listener(shellSurface, &kShellSurface, &window);
    xdg_toplevel* toplevel = xdg_surface_get_toplevel(shellSurface);
    xdg_toplevel_add_listener(toplevel, &kToplevel, nullptr);
    xdg_toplevel_set_title(toplevel, "Wayland typing target");
    // A commit without a buffer asks for the first configure, which kShellSurface answers with the
    // pixels.
    wl_surface_commit(window.surface);
    // Says only that the requests are queued; the loop below sends them. The test therefore also
    // looks for the title in the compositor's tree.
    std::printf("shown\n");
    std::fflush(stdout);
    while (wl_display_dispatch(display) >= 0) {
    }
    return 0;
}
