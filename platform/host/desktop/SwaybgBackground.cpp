#include "platform/host/desktop/SwaybgBackground.h"

#include "platform/LogCategories.h"
#include "platform/host/RuntimeFolder.h"
#include "platform/host/desktop/DesktopProcesses.h"
#include "platform/host/desktop/ProcessRecord.h"

#include <QStandardPaths>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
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
    // The one an earlier run of the bar left drawing is replaced too.
    const auto record = Record();
    const std::optional<pid_t> earlier = m_running == 0 && record ? ProcessRecord::Running(*record, program.toStdString())
                                                                  : std::nullopt;
    if (record)
        ProcessRecord::Write(*record, started);
    if (earlier)
        QTimer::singleShot(kOverlapMs, this, [program, pid = *earlier] {
            // Checked again: it may have ended, and its id gone to another process, meanwhile.
            const auto stat = std::filesystem::path("/proc") / std::to_string(pid) / "exe";
            std::error_code error;
            if (std::filesystem::read_symlink(stat, error) == std::filesystem::canonical(program.toStdString(), error))
                ::kill(pid, SIGTERM);
        });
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

std::optional<std::filesystem::path> SwaybgBackground::Record()
{
    // One record per compositor, named after its socket as WAYLAND_DISPLAY gives it (a name in
    // the runtime folder, or a full path): each has a background of its own.
    const auto folder = RuntimeFolder();
    const char* display = std::getenv("WAYLAND_DISPLAY");
    if (!folder || !display || !*display)
        return std::nullopt;
    std::string name = display;
    std::replace(name.begin(), name.end(), '/', '_');
    return *folder / ("swaybg-" + name);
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
