#include "platform/host/desktop/PortalBackground.h"

#include "platform/LogCategories.h"
#include "platform/host/desktop/SessionBusCall.h"

#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <QVariantMap>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace host {

bool PortalBackground::Set(const std::filesystem::path& picture, bool tiled, QRgb background)
{
    (void)tiled, (void)background; // the portal takes neither
    const int file = ::open(picture.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (file < 0) {
        qCWarning(lcSession) << "cannot open the wallpaper for the portal:" << std::strerror(errno);
        return false;
    }
    QDBusMessage call = QDBusMessage::createMethodCall("org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
                                                       "org.freedesktop.portal.Wallpaper", "SetWallpaperFile");
    // The message keeps its own duplicate of the descriptor.
    call << QString() << QVariant::fromValue(QDBusUnixFileDescriptor(file))
         << QVariantMap{{"show-preview", false}, {"set-on", QStringLiteral("background")}};
    ::close(file);
    return SessionBusCall::Made(call, "the portal");
}

} // namespace host
