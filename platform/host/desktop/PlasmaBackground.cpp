#include "platform/host/desktop/PlasmaBackground.h"

#include "platform/host/desktop/SessionBusCall.h"

#include <QDBusMessage>

namespace host {

namespace {

// The image plugin's fill modes (those of an image item): tiled, and centred at its own size.
constexpr int kFillTile = 3;
constexpr int kFillPad = 6;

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
    return SessionBusCall::Made(call, "the shell");
}

} // namespace host
