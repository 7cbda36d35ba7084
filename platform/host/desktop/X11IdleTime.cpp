/*
 * Asks the X screen-saver extension for the idle time and can turn the server's blanking off for a
 * while. The constructor resolves the library's functions and opens the display; if either fails,
 * the object stays unusable and later calls do nothing or give no value. The blanking settings are
 * kept from hold to release, and the destructor releases before it closes the display.
 */
#include "platform/host/desktop/X11IdleTime.h"

#include "platform/LogCategories.h"

#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

namespace host {

X11IdleTime::X11IdleTime()
{
    int (*queryExtension)(Display*, int*, int*) = nullptr;
    if (!m_library.Resolve("XScreenSaverQueryExtension", queryExtension)
        || !m_library.Resolve("XScreenSaverQueryInfo", m_queryInfo)) {
        qCWarning(lcProcess) << "no screen saver: libXss cannot be loaded:" << m_library.Error().c_str();
        return;
    }
    m_display = XOpenDisplay(nullptr);
    int eventBase = 0;
    int errorBase = 0;
    if (m_display && !queryExtension(m_display, &eventBase, &errorBase)) {
        qCWarning(lcProcess) << "no screen saver: the X server lacks the screen-saver extension";
        XCloseDisplay(m_display);
        m_display = nullptr;
    }
}

X11IdleTime::~X11IdleTime()
{
    HoldOwnBlanking(false);
    if (m_display)
        XCloseDisplay(m_display);
}

bool X11IdleTime::Usable() const { return m_display && m_queryInfo; }

const char* X11IdleTime::Name() const { return "the X screen-saver extension"; }

std::optional<std::uint64_t> X11IdleTime::IdleMs()
{
    XScreenSaverInfo info{};
    if (!Usable() || !m_queryInfo(m_display, DefaultRootWindow(m_display), &info))
        return std::nullopt;
    return info.idle;
}

void X11IdleTime::HoldOwnBlanking(bool hold)
{
    // A repeated hold must stop here: it would read back the timeout of 0 set below and keep that
    // as the server's own.
    if (!Usable() || hold == m_serverSaver.has_value())
        return;
    if (!hold) {
        XSetScreenSaver(m_display, m_serverSaver->timeout, m_serverSaver->interval, m_serverSaver->preferBlanking,
                        m_serverSaver->allowExposures);
        // Without this the request could wait in Xlib's buffer until the next query.
        XSync(m_display, False);
        m_serverSaver.reset();
        return;
    }
    ServerSaver saved{};
    XGetScreenSaver(m_display, &saved.timeout, &saved.interval, &saved.preferBlanking, &saved.allowExposures);
    m_serverSaver = saved;
    // A timeout of 0 turns the server's saver off; the other three settings stay as read.
    XSetScreenSaver(m_display, 0, saved.interval, saved.preferBlanking, saved.allowExposures);
    // Takes the server's blanking down if it is on now; input would do the same.
    XForceScreenSaver(m_display, ScreenSaverReset);
    XSync(m_display, False);
}

} // namespace host
