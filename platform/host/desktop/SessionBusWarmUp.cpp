/*
 * Decides from the environment whether a session bus can be reached without autolaunch, and if so
 * makes Qt's shared connection on a separate thread, which the destructor joins.
 */
#include "platform/host/desktop/SessionBusWarmUp.h"

#include <QCoreApplication>
#include <QDBusConnection>

#include <cstdlib>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace host {

bool SessionBusWarmUp::SessionBusNamed()
{
    // An address that is set decides alone; the runtime folder's socket counts only when the
    // variable is missing or empty.
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address)
        return !std::string_view(address).starts_with("autolaunch:");
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime)
        return false;
    struct stat status {};
    return ::stat((std::string(runtime) + "/bus").c_str(), &status) == 0 && S_ISSOCK(status.st_mode);
}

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
