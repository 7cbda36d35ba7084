#include "platform/host/desktop/SwaybgBackground.h"

#include "platform/LogCategories.h"
#include "platform/host/desktop/DesktopProcesses.h"

#include <QStandardPaths>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace host {

namespace {

// Time for the new program to connect and draw before the old one's surfaces go.
constexpr int kOverlapMs = 1000;

} // namespace

SwaybgBackground::SwaybgBackground(DesktopProcesses& processes) : m_processes(processes) {}

std::vector<std::string> SwaybgBackground::Arguments(const std::string& program, const std::filesystem::path& picture,
                                                     bool tiled, QRgb background)
{
    const QByteArray colour = QByteArray("#") + QByteArray::number(background & 0xFFFFFF, 16).rightJustified(6, '0');
    return {program, "--output", "*", "--color", colour.toStdString(), "--image", picture.string(), "--mode",
            tiled ? "tile" : "center"};
}

bool SwaybgBackground::Set(const std::filesystem::path& picture, bool tiled, QRgb background)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("swaybg"));
    if (program.isEmpty()) {
        qCWarning(lcSession) << "swaybg is not installed: the compositor shows no wallpaper";
        return false;
    }
    const int started = m_processes.StartProcess(Arguments(program.toStdString(), picture, tiled, background), {}, {});
    if (started == 0) {
        qCWarning(lcSession) << "swaybg did not start:" << std::strerror(errno);
        return false;
    }
    // At most the new one and the one it replaces run: one still waiting to end goes now.
    if (m_ending != 0)
        End(m_ending);
    m_ending = m_running;
    m_running = started;
    if (m_ending != 0)
        QTimer::singleShot(kOverlapMs, this, [this, ending = m_ending] {
            if (m_ending == ending)
                End(ending);
        });
    return true;
}

void SwaybgBackground::End(int child)
{
    if (m_ending == child)
        m_ending = 0;
    // Only a child still ours and running: its id cannot have gone to another process yet.
    if (m_processes.StillRunning(child))
        ::kill(child, SIGTERM);
}

} // namespace host
