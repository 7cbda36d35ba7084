/*
 * Passes the question on to an X11IdleTime of its own.
 */
#include "platform/host/desktop/X11SuspendInhibitor.h"

namespace host {

bool X11SuspendInhibitor::Inhibited() { return m_server.Suspended(); }

bool X11SuspendInhibitor::AnnouncesEnd() const { return false; }

} // namespace host
