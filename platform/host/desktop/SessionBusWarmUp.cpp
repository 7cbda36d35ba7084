#include "platform/host/desktop/SessionBusWarmUp.h"

#include <QCoreApplication>
#include <QDBusConnection>

#include <cstdlib>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace host {

namespace {

// Whether the session bus is named without the bus library's autolaunch: autolaunch runs a
// helper and reads its output through a pipe that any program started meanwhile inherits, so
// the attempt (and this thread's join) would wait as long as that program lives.
bool SessionBusNamed()
{
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address)
        return !std::string_view(address).starts_with("autolaunch:");
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime)
        return false;
    struct stat status {};
    return ::stat((std::string(runtime) + "/bus").c_str(), &status) == 0 && S_ISSOCK(status.st_mode);
}

} // namespace

SessionBusWarmUp::SessionBusWarmUp()
{
    if (QCoreApplication::instance() && SessionBusNamed())
        m_thread = std::thread([] { (void)QDBusConnection::sessionBus().isConnected(); });
}

SessionBusWarmUp::~SessionBusWarmUp()
{
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace host
