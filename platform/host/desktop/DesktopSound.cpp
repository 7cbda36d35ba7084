// The desktop host's sound role over the tessaly-sound program: its wave devices, the preview
// wave and event waves, and the sound theme that mirrors WIN.INI [sounds].
#include "platform/context/PlatformContext.h"
#include "platform/dos/DosNamespace.h"
#include "platform/host/desktop/DesktopHost.h"
#include "platform/host/desktop/SoundProgram.h"
#include "platform/host/desktop/SoundTheme.h"

#include <QMetaObject>

namespace host {

namespace {

constexpr std::chrono::milliseconds kAnswerWait{1000};

// No answer in time is as good as no device.
WaveResult ResultOf(const std::optional<std::string>& answer)
{
    if (answer == "opened" || answer == "playing")
        return WaveResult::Done;
    if (answer == "missing")
        return WaveResult::FileNotFound;
    if (answer == "cannot")
        return WaveResult::CannotPlay;
    return WaveResult::NoDevice;
}

} // namespace

std::unique_ptr<SoundProgram> DesktopHost::CountWaveDevicesAhead() { return std::make_unique<SoundProgram>(); }

SoundProgram& DesktopHost::SoundLink()
{
    if (!m_sound)
        m_sound = std::make_unique<SoundProgram>([this] { WaveEnded(); });
    return *m_sound;
}

pid_t DesktopHost::SoundProgramPid() const { return m_sound ? m_sound->Pid() : -1; }

void DesktopHost::WaveEnded()
{
    if (QCoreApplication::instance())
        QMetaObject::invokeMethod(m_soundContext.get(), [this] { RunWaveEnd(); }, Qt::QueuedConnection);
    else
        m_waveEndPending = true;
}

void DesktopHost::RunWaveEnd()
{
    m_waveEndPending = false;
    if (m_waveEnd)
        m_waveEnd();
}

win::UINT DesktopHost::WaveOutDeviceCount() { return SoundLink().DeviceCount(); }

WaveResult DesktopHost::OpenWave(const std::string& dosPath)
{
    if (m_waveEndPending)
        RunWaveEnd();
    // A program that has ended is started again; its first count says whether a server is there.
    if (m_sound && !m_sound->Running())
        m_sound.reset();
    SoundProgram& sound = SoundLink();
    const bool devices = sound.DeviceCount() > 0;
    const auto path = platform::PlatformContext::Current().Dos().ToHost(dosPath);
    if (!path || path->empty()) {
        sound.Tell("close");
        return devices ? WaveResult::FileNotFound : WaveResult::NoDevice;
    }
    return ResultOf(sound.Ask("open", path->string(), kAnswerWait));
}

WaveResult DesktopHost::PlayWave()
{
    if (m_waveEndPending)
        RunWaveEnd();
    if (!m_sound)
        return WaveResult::CannotPlay;
    return ResultOf(m_sound->Ask("play", {}, kAnswerWait));
}

void DesktopHost::PauseWave()
{
    if (m_sound)
        m_sound->Tell("pause");
}

void DesktopHost::StopWave()
{
    if (m_sound)
        m_sound->Tell("stop");
}

void DesktopHost::CloseWave()
{
    if (m_sound)
        m_sound->Tell("close");
}

void DesktopHost::OnWaveEnd(std::function<void()> handler) { m_waveEnd = std::move(handler); }

void DesktopHost::PlayEventWave(const std::string& dosPath)
{
    const auto path = platform::PlatformContext::Current().Dos().ToHost(dosPath);
    if (!path || path->empty())
        return;
    if (m_sound && !m_sound->Running())
        m_sound.reset();
    SoundLink().Tell("event", path->string());
}

void DesktopHost::EventSoundsChanged()
{
    if (!QCoreApplication::instance()) {
        SoundTheme::Write();
        return;
    }
    // WIN.INI [sounds] is written a key at a time: the theme follows the last of them.
    if (m_themePending)
        return;
    m_themePending = true;
    QMetaObject::invokeMethod(m_soundContext.get(), [this] {
        m_themePending = false;
        SoundTheme::Write();
    }, Qt::QueuedConnection);
}

} // namespace host
