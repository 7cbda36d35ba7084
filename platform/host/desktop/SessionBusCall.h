#pragma once
// A call to a desktop service on the session bus, waited for a bounded time: a service that hangs
// holds up the change no longer than that.
class QDBusMessage;

namespace host {

class SessionBusCall {
public:
    // False, with the service's answer logged, when the call fails or is refused; `refuser` names
    // the service in the log ("the shell", "the portal").
    static bool Made(const QDBusMessage& call, const char* refuser);
};

} // namespace host
