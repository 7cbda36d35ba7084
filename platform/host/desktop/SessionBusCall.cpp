#include "platform/host/desktop/SessionBusCall.h"

#include "platform/LogCategories.h"

#include <QDBusConnection>
#include <QDBusMessage>

namespace host {

namespace {

// The services answer once they have taken the change; one that hangs is not waited for longer.
constexpr int kReplyWaitMs = 2000;

} // namespace

bool SessionBusCall::Made(const QDBusMessage& call, const char* refuser)
{
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, kReplyWaitMs);
    if (reply.type() == QDBusMessage::ErrorMessage) {
        qCWarning(lcSession) << refuser << "refused the wallpaper:" << reply.errorName() << reply.errorMessage();
        return false;
    }
    return true;
}

} // namespace host
