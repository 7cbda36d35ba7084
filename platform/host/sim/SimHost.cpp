#include "platform/host/sim/SimHost.h"

#include "platform/context/PlatformContext.h"
#include "platform/dos/DosNamespace.h"
#include "platform/types/CopyToBuffer.h"
#include "platform/win/MessageQueue.h"

#include <QWidget>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

namespace host {

bool SimHost::AcceptsHook(int idHook)
{
    if (idHook == win::WH_JOURNALRECORD)
        return !m_refuseJournal;
    if (idHook == win::WH_GETMESSAGE)
        return !m_refuseGetMessage;
    return true;
}

int SimHost::StartProcess(const std::vector<std::string>& argv, const std::filesystem::path& directory,
                          const std::filesystem::path& module)
{
    m_starts.push_back({argv, directory, module});
    if (!m_refuseStarts)
        return m_nextPid++;
    errno = m_startError;
    return 0;
}

bool SimHost::LaunchDesktopEntry(const std::filesystem::path& entry, const std::vector<std::string>& arguments)
{
    m_entryLaunches.push_back({entry, arguments});
    if (!m_refuseStarts)
        return true;
    errno = m_startError;
    return false;
}

QPoint SimHost::WindowPlace(QWidget* widget) { return widget ? widget->pos() : QPoint(); }

win::HWND SimHost::NativeWindow(QWidget* widget)
{
    const auto found = m_ownHandles.find(widget);
    if (found != m_ownHandles.end())
        return found->second;
    return m_ownHandles[widget] = m_nextHandle++;
}

void SimHost::PublishWindow(win::HWND hwnd, const std::string& className, bool iconic)
{
    (void)iconic; // another copy of the program is scripted with AddWindow, not seen through this
    m_publishedClasses[hwnd] = className;
}

bool SimHost::StaysOnTop(QWidget* widget) const
{
    const auto found = m_stayOnTop.find(widget);
    return found != m_stayOnTop.end() && found->second;
}

std::vector<win::HWND> SimHost::TopLevelWindows()
{
    std::vector<win::HWND> handles;
    for (const auto& window : m_windows)
        handles.push_back(window.hwnd);
    return handles;
}

namespace {

template <typename Windows>
auto FindSimWindow(Windows& windows, win::HWND hwnd)
{
    return std::find_if(windows.begin(), windows.end(), [hwnd](const SimWindow& w) { return w.hwnd == hwnd; });
}

} // namespace

std::optional<win::HINSTANCE> SimHost::WindowInstance(win::HWND hwnd)
{
    const auto found = FindSimWindow(m_windows, hwnd);
    if (found == m_windows.end())
        return std::nullopt;
    return found->instance;
}

std::optional<std::string> SimHost::WindowClassName(win::HWND hwnd)
{
    const auto found = FindSimWindow(m_windows, hwnd);
    if (found == m_windows.end())
        return std::nullopt;
    return found->className;
}

bool SimHost::WindowIconic(win::HWND hwnd)
{
    const auto found = FindSimWindow(m_windows, hwnd);
    return found != m_windows.end() && found->iconic;
}

bool SimHost::RestoreWindow(win::HWND hwnd)
{
    const auto found = FindSimWindow(m_windows, hwnd);
    if (found == m_windows.end())
        return false;
    found->iconic = false;
    m_windowRequests.push_back({WindowRequest::Restore, hwnd});
    return true;
}

bool SimHost::RaiseWindow(win::HWND hwnd)
{
    const auto found = FindSimWindow(m_windows, hwnd);
    if (found == m_windows.end())
        return false;
    m_windowRequests.push_back({WindowRequest::Raise, hwnd});
    return true;
}

int SimHost::WindowModule(win::HWND hwnd, char* buffer, int size)
{
    const auto found = FindSimWindow(m_windows, hwnd);
    return found == m_windows.end() ? 0 : win::CopyToBuffer(found->module, buffer, size);
}

bool SimHost::RequestEnd()
{
    if (!m_endRequest)
        return false;
    m_endRequest();
    return true;
}

void SimHost::SetVersion(int major, int minor)
{
    m_version = win::DWORD(major & 0xFF) | (win::DWORD(minor & 0xFF) << 8);
}

void SimHost::SetScreenSize(int width, int height)
{
    m_screenWidth = width;
    m_screenHeight = height;
}

void SimHost::SetTime(int hour, int minute, int second)
{
    m_time.wHour = win::WORD(hour);
    m_time.wMinute = win::WORD(minute);
    m_time.wSecond = win::WORD(second);
    m_time.wMilliseconds = 0;
}

void SimHost::RefuseHook(int idHook, bool refuse)
{
    if (idHook == win::WH_JOURNALRECORD)
        m_refuseJournal = refuse;
    else if (idHook == win::WH_GETMESSAGE)
        m_refuseGetMessage = refuse;
}

WaveResult SimHost::OpenWave(const std::string& dosPath)
{
    CloseWave();
    if (m_waveDevices == 0)
        return WaveResult::NoDevice;
    const auto path = platform::PlatformContext::Current().Dos().ToHost(dosPath);
    std::ifstream file;
    if (path)
        file.open(*path, std::ios::binary);
    if (!file)
        return WaveResult::FileNotFound;
    char header[12] = {};
    if (!file.read(header, sizeof header) || std::memcmp(header, "RIFF", 4) != 0 || std::memcmp(header + 8, "WAVE", 4) != 0)
        return WaveResult::CannotPlay;
    m_openedWave = dosPath;
    m_waveState = WaveState::Stopped;
    return WaveResult::Done;
}

WaveResult SimHost::PlayWave()
{
    if (m_waveState == WaveState::Closed)
        return WaveResult::CannotPlay;
    // Playing from the start reads the file again, as a player streaming it does.
    if (m_waveState == WaveState::Stopped && !platform::PlatformContext::Current().Dos().FileExists(m_openedWave))
        return WaveResult::FileNotFound;
    m_waveState = WaveState::Playing;
    return WaveResult::Done;
}

void SimHost::PauseWave()
{
    if (m_waveState == WaveState::Playing)
        m_waveState = WaveState::Paused;
}

void SimHost::StopWave()
{
    if (m_waveState != WaveState::Closed)
        m_waveState = WaveState::Stopped;
}

void SimHost::CloseWave()
{
    m_openedWave.clear();
    m_waveState = WaveState::Closed;
}

void SimHost::FinishWave()
{
    if (m_waveState != WaveState::Playing)
        return;
    m_waveState = WaveState::Stopped;
    if (m_waveEnd)
        m_waveEnd();
    win::PostMessage(0, win::MM_WOM_DONE, 0, 0);
}

void SimHost::EndOtherSound() { win::PostMessage(0, win::MM_WOM_DONE, 0, 0); }

} // namespace host
