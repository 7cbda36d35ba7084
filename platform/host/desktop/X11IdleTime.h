#pragma once
// The idle time on X11, through the X screen-saver extension (libXss, opened at run time) on a
// display connection of its own; the server's own blanking is switched off while held, and its
// settings come back when released and when this goes.
#include "platform/host/IdleTime.h"
#include "platform/host/desktop/SharedLibrary.h"

typedef struct _XDisplay Display;

namespace host {

class X11IdleTime : public IdleTime {
public:
    X11IdleTime();
    ~X11IdleTime() override;
    X11IdleTime(const X11IdleTime&) = delete;
    X11IdleTime& operator=(const X11IdleTime&) = delete;

    // False when the display or its screen-saver extension cannot be reached.
    bool Usable() const override;
    // The extension is asked each time; the service's timer says when.
    void Watch(std::uint64_t, std::function<void()>) override {}
    std::optional<std::uint64_t> IdleMs() override;
    void HoldOwnBlanking(bool hold) override;
    const char* Name() const override;

private:
    struct ServerSaver {
        int timeout, interval, preferBlanking, allowExposures;
    };

    SharedLibrary m_library{"libXss.so.1"};
    // int XScreenSaverQueryInfo(Display*, Drawable, XScreenSaverInfo*), info as a raw block.
    int (*m_queryInfo)(Display*, unsigned long, void*) = nullptr;
    Display* m_display = nullptr;
    // The server's settings while we keep its blanking off.
    std::optional<ServerSaver> m_serverSaver;
};

} // namespace host
