#pragma once
// Connects to the desktop's session bus on a thread of its own while the program builds its
// windows. Qt's accessibility bridge asks for that connection when the first child widget is
// shown and waits for it there; made ahead, the connection is ready by then and the bar reaches the
// screen sooner. The connection is Qt's own shared one, so nothing else changes.
#include <thread>

namespace host {

class SessionBusWarmUp {
public:
    // Starts only while a Qt application exists, as Qt's bus connections require, and only for a
    // bus that is named (its address or the runtime folder's socket): nothing is autolaunched.
    SessionBusWarmUp();
    // Waits for the connection attempt, which the bus library bounds for a named bus.
    ~SessionBusWarmUp();

    SessionBusWarmUp(const SessionBusWarmUp&) = delete;
    SessionBusWarmUp& operator=(const SessionBusWarmUp&) = delete;

    // Whether the session bus is named without the bus library's autolaunch: autolaunch runs a
    // helper and reads its output through a pipe that any program started meanwhile inherits, so
    // a connection attempt would wait as long as that program lives.
    static bool SessionBusNamed();

private:
    std::thread m_thread;
};

} // namespace host
