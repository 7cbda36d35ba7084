#include "platform/host/desktop/PlasmaBackground.h"

#include "platform/LogCategories.h"

#include <QDBusConnection>
#include <QDBusMessage>

namespace host {

namespace {

// The image plugin's fill modes (those of an image item): tiled, and centred at its own size.
constexpr int kFillTile = 3;
constexpr int kFillPad = 6;
// The shell answers once the script has run; a shell that hangs is not waited for longer.
constexpr int kReplyWaitMs = 2000;

} // namespace

std::string PlasmaBackground::Script(const std::filesystem::path& picture, bool tiled, QRgb background)
{
    // Every byte of the path but letters, digits, "-._~" and "/" is percent-encoded (a quote
    // among them), and the colour is hex digits, so neither can end a script string.
    const QByteArray uri = "file://" + QByteArray::fromStdString(picture.string()).toPercentEncoding("/");
    const QByteArray colour = QByteArray("#") + QByteArray::number(background & 0xFFFFFF, 16).rightJustified(6, '0');
    std::string script = "var all = desktops();\n"
                         "for (var i = 0; i < all.length; ++i) {\n"
                         "    var d = all[i];\n"
                         "    d.wallpaperPlugin = 'org.kde.image';\n"
                         "    d.currentConfigGroup = ['Wallpaper', 'org.kde.image', 'General'];\n";
    script += "    d.writeConfig('Image', '" + uri.toStdString() + "');\n";
    script += "    d.writeConfig('FillMode', " + std::to_string(tiled ? kFillTile : kFillPad) + ");\n";
    script += "    d.writeConfig('Color', '" + colour.toStdString() + "');\n";
    script += "}\n";
    return script;
}

bool PlasmaBackground::Set(const std::filesystem::path& picture, bool tiled, QRgb background)
{
    QDBusMessage call = QDBusMessage::createMethodCall("org.kde.plasmashell", "/PlasmaShell", "org.kde.PlasmaShell",
                                                       "evaluateScript");
    call << QString::fromStdString(Script(picture, tiled, background));
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, kReplyWaitMs);
    if (reply.type() == QDBusMessage::ErrorMessage) {
        qCWarning(lcSession) << "the shell refused the wallpaper:" << reply.errorName() << reply.errorMessage();
        return false;
    }
    return true;
}

} // namespace host
