/*
 * A thread asks Qt for its session bus connection; without an application none starts, and the
 * destructor joins it.
 */
#include "platform/host/desktop/SessionBusWarmUp.h"

#include <QCoreApplication>
#include <QDBusConnection>

namespace host {

SessionBusWarmUp::SessionBusWarmUp()
{
    if (QCoreApplication::instance())
        m_thread = std::thread([] { (void)QDBusConnection::sessionBus().isConnected(); });
}

SessionBusWarmUp::~SessionBusWarmUp()
{
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace host
