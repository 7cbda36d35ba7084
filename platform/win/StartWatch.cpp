/*
 * Tells a failed start from a good one by two signals: the end of the process, reported by the
 * host, and the sight of a window. Watch records the start before it asks to hear of the end; a
 * timer then drops entries that have shown a window or outlived the first second, and Ended judges
 * an entry that is still there. Callbacks from OnFailure live in the entry, so they vanish
 * uncalled when the start is dropped as good.
 */
#include "platform/win/StartWatch.h"

#include "platform/LogCategories.h"
#include "platform/context/PlatformContext.h"
#include "platform/dos/DirectoryCache.h"
#include "platform/host/Host.h"
#include "platform/host/Processes.h"
#include "platform/host/WindowSystem.h"
#include "platform/win/Shell.h"
#include "platform/win/System.h"

#include <QCoreApplication>
#include <QTimer>

#include <filesystem>

namespace win {

namespace {

constexpr DWORD kFirstSecond = 1000;
// A window has to be seen while it is open, because Ended runs only once the process is gone;
// hence the repeated look.
constexpr int kPollMs = 50;

} // namespace

StartWatch::StartWatch() = default;

StartWatch::~StartWatch() = default;

void StartWatch::Watch(int pid, HINSTANCE instance, const std::string& program)
{
    // An entry already held for the same instance is replaced, together with its callbacks.
    m_starts[instance] = Start{pid, program, GetTickCount(), {}};
    platform::PlatformContext::Current().Host().Programs().OnProcessEnd(pid, [this, instance] { Ended(instance); });
    // Without an application object there is no event loop to fire the timer; the entry then waits
    // for Ended, which checks time and window itself.
    if (!QCoreApplication::instance())
        return;
    if (!m_poll) {
        m_poll = std::make_unique<QTimer>();
        m_poll->setInterval(kPollMs);
        QObject::connect(m_poll.get(), &QTimer::timeout, [this] { Poll(); });
    }
    m_poll->start();
}

void StartWatch::OnFailure(HINSTANCE instance, std::function<void()> failed)
{
    if (const auto found = m_starts.find(instance); found != m_starts.end())
        found->second.failed.push_back(std::move(failed));
}

bool StartWatch::HasWindow(const Start& start)
{
    // The runner names a window's class after its module file, and gives no process id to a
    // window that no window manager manages, such as a saver's.
    const std::string moduleClass = dos::FoldCase(std::filesystem::path(start.program).filename().string());
    auto& windows = platform::PlatformContext::Current().Host().Windows();
    for (const HWND hwnd : windows.TopLevelWindows()) {
        // An unknown instance compares unequal to every pid, so the class name then decides alone.
        if (windows.WindowInstance(hwnd) == HINSTANCE(start.pid)
            || dos::FoldCase(windows.WindowClassName(hwnd).value_or("")) == moduleClass)
            return true;
    }
    return false;
}

void StartWatch::Poll()
{
    const DWORD now = GetTickCount();
    std::erase_if(m_starts, [&](const auto& entry) {
        const Start& start = entry.second;
        // The unsigned difference stays right when the tick count wraps: from 0xFFFFFF00 to
        // 0x00000100 is 0x200, or 512 ms.
        return now - start.startedAt >= kFirstSecond || HasWindow(start);
    });
    if (m_starts.empty())
        m_poll->stop();
}

void StartWatch::Ended(HINSTANCE instance)
{
    const auto found = m_starts.find(instance);
    if (found == m_starts.end())
        return;
    // Taken out of the map before the callbacks run, so one that calls Watch or OnFailure cannot
    // disturb the list being walked.
    Start start = std::move(found->second);
    m_starts.erase(found);
    const DWORD lived = GetTickCount() - start.startedAt;
    // Checked again because the last poll may be some milliseconds old, or no timer may be
    // running.
    if (lived >= kFirstSecond || HasWindow(start))
        return;
    qCWarning(lcProcess) << "cannot start" << start.program.c_str() << ": it ended after" << lived
                         << "ms without a window - error" << ERROR_FILE_NOT_FOUND;
    for (const auto& failed : start.failed)
        failed();
}

} // namespace win
