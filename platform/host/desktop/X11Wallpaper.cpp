/*
 * Shows a picture as the desktop background, by running the configured command or, without one, by
 * painting the root window. Show turns the DOS path into a host path, compares the request with
 * what was last shown, and records it in m_shown on success. After the first painting, Qt's screen
 * signals start a zero-length timer, whose timeout paints again from that record.
 */
#include "platform/host/desktop/X11Wallpaper.h"
#include "platform/context/PlatformContext.h"

#include "platform/LogCategories.h"
#include "platform/dos/CommandArguments.h"
#include "platform/dos/DosNamespace.h"
#include "platform/dos/DriveTable.h"
#include "platform/host/Processes.h"
#include "platform/host/desktop/PictureFile.h"
#include "platform/host/desktop/RootWallpaper.h"
#include "platform/profile/ProfileEngine.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>

#include <cerrno>
#include <cstring>

namespace host {

namespace {

// The word with "%f" and "%m" filled in, in one pass so that a path holding "%m" stays as it is.
std::string FillIn(const std::string& word, const std::string& file, const char* mode)
{
    std::string filled;
    for (std::size_t i = 0; i < word.size(); ++i) {
        // A percent sign before any other character, or at the end, is copied as it is. There is
        // no escape: "%%f" gives a percent sign followed by the path.
        const char code = word[i] == '%' && i + 1 < word.size() ? word[i + 1] : '\0';
        if (code == 'f' || code == 'm') {
            filled += code == 'f' ? file : mode;
            ++i;
        } else {
            filled += word[i];
        }
    }
    return filled;
}

} // namespace

X11Wallpaper::X11Wallpaper(Processes& processes) : m_processes(processes)
{
    m_layoutChanged.setSingleShot(true);
    m_layoutChanged.setInterval(0);
    connect(&m_layoutChanged, &QTimer::timeout, this, [this] { PaintAgain(); });
}

std::optional<std::vector<std::string>> X11Wallpaper::BackgroundCommand(const std::filesystem::path& picture,
                                                                           bool tiled)
{
    const auto config = platform::PlatformContext::Current().Dos().Prefix() / dos::DriveTable::kConfigName;
    const auto command = platform::PlatformContext::Current().Profiles().ReadString(config, "Desktop", "Command");
    if (!command || command->empty())
        return std::nullopt;
    // Split before filling in, so a path with spaces stays one argument.
    std::vector<std::string> argv = dos::CommandArguments::Split(*command);
    for (std::string& word : argv)
        word = FillIn(word, picture.string(), tiled ? "tile" : "centre");
    return argv;
}

std::vector<QRect> X11Wallpaper::Monitors()
{
    std::vector<QRect> monitors;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return monitors;
    // Qt keeps a screen's corner in device pixels and scales only its size.
    for (const QScreen* screen : QGuiApplication::screens()) {
        // A 1280x720 screen at ratio 1.5 becomes 1920x1080, its corner unchanged.
        const QRect geometry = screen->geometry();
        const qreal ratio = screen->devicePixelRatio();
        monitors.emplace_back(geometry.topLeft(),
                              QSize(qRound(geometry.width() * ratio), qRound(geometry.height() * ratio)));
    }
    return monitors;
}

bool X11Wallpaper::Show(const std::string& dosPath, const WallpaperStyle& style)
{
    const auto file = platform::PlatformContext::Current().Dos().ToHost(dosPath);
    if (!file) {
        qCWarning(lcPicture) << "wallpaper" << dosPath.c_str() << "names no file";
        return false;
    }
    const bool tiled = style.tiled;
    const win::COLORREF desktop = style.background;
    // A COLORREF keeps red in its low byte: 0x00FF8040 gives red 0x40, green 0x80 and blue 0xFF.
    const QRgb background = qRgb(desktop & 0xFF, (desktop >> 8) & 0xFF, (desktop >> 16) & 0xFF);
    const auto command = BackgroundCommand(*file, tiled);
    const auto shown = ShownWallpaper::Look(*file, tiled, background, command.value_or(std::vector<std::string>{}));
    // An empty result never counts as already shown, even when m_shown is empty too, so the
    // picture is then shown anew.
    if (shown && shown == m_shown)
        return true;

    // Read even when a command will show it, so a file that is no picture is refused before the
    // command starts.
    const QImage picture = PictureFile::Read(*file);
    if (picture.isNull())
        return false;
    if (command) {
        if (command->empty() || m_processes.StartProcess(*command, {}, {}) == 0) {
            qCWarning(lcProcess) << "the desktop's background command did not start:" << std::strerror(errno);
            return false;
        }
    } else {
        RootWallpaper::Paint(picture, tiled, background, Monitors());
        WatchScreens();
    }
    // Reached only on success; a failure above leaves the record of the last wallpaper, which
    // PaintAgain still uses.
    m_shown = shown;
    return true;
}

void X11Wallpaper::WatchScreens()
{
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    // One set of connections serves later wallpapers too. Without a GUI application m_watching
    // stays false, so a later call can still connect.
    if (m_watching || !application)
        return;
    m_watching = true;
    const auto watch = [this](QScreen* screen) {
        connect(screen, &QScreen::geometryChanged, &m_layoutChanged, qOverload<>(&QTimer::start));
    };
    for (QScreen* screen : QGuiApplication::screens())
        watch(screen);
    connect(application, &QGuiApplication::screenAdded, this, [this, watch](QScreen* screen) {
        watch(screen);
        m_layoutChanged.start();
    });
    connect(application, &QGuiApplication::screenRemoved, &m_layoutChanged, qOverload<>(&QTimer::start));
}

void X11Wallpaper::PaintAgain()
{
    if (!m_shown || !m_shown->command.empty())
        return;
    // The file may have changed or gone since: what it holds now is painted, or nothing.
    const QImage picture = PictureFile::Read(m_shown->file);
    if (picture.isNull())
        return;
    RootWallpaper::Paint(picture, m_shown->tiled, m_shown->background, Monitors());
    // Looked at again, since the file may differ from the one recorded; Show compares its next
    // request with this.
    m_shown = ShownWallpaper::Look(m_shown->file, m_shown->tiled, m_shown->background);
}

} // namespace host
