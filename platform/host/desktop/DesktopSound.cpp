/*
 * Plays waves through a separate sound program, sending it short commands and turning its answers
 * into a WaveResult. SoundLink starts the program when there is none and Listen attaches the
 * handlers; after an exit a restart follows with a delay from m_backoff, unless a sound call was
 * quicker. With an event loop, wave ends and exits are posted to m_context, so they are handled
 * later in its thread and dropped once this object is gone.
 */
#include "platform/host/desktop/DesktopSound.h"
#include "platform/context/PlatformContext.h"

#include "platform/dos/DosNamespace.h"
#include "platform/host/HostEvents.h"
#include "platform/host/desktop/SoundProgram.h"
#include "platform/host/desktop/SoundTheme.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QTimer>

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

DesktopSound::DesktopSound(std::unique_ptr<SoundProgram> sound, HostEvents& events)
    : m_events(events), m_context(std::make_unique<QObject>()), m_sound(std::move(sound))
{
    if (m_sound)
        Listen(*m_sound);
}

DesktopSound::~DesktopSound()
{
    // The program ends with this object: that end is no reason to start it again.
    if (m_sound)
        m_sound->SetExitHandler({});
}

void DesktopSound::Listen(SoundProgram& sound)
{
    m_backoff.Started(RestartBackoff::Clock::now());
    sound.SetEndHandler([this] { WaveEnded(); });
    sound.SetGoneHandler([this] { m_events.PlaybackEnded(); });
    sound.SetExitHandler([this] {
        // Without an event loop nothing is restarted from here; OpenWave and PlayEventWave replace
        // an ended program themselves.
        if (QCoreApplication::instance())
            QMetaObject::invokeMethod(m_context.get(), [this] { SoundProgramEnded(); }, Qt::QueuedConnection);
    });
}

void DesktopSound::SoundProgramEnded()
{
    QTimer::singleShot(m_backoff.Ended(RestartBackoff::Clock::now()), m_context.get(), [this] { StartAgain(); });
}

void DesktopSound::StartAgain()
{
    // A sound call may have started it again already.
    if (m_sound && m_sound->Running())
        return;
    m_sound.reset();
    SoundLink();
}

SoundProgram& DesktopSound::SoundLink()
{
    if (!m_sound) {
        m_sound = std::make_unique<SoundProgram>();
        Listen(*m_sound);
    }
    return *m_sound;
}

pid_t DesktopSound::SoundProgramPid() const { return m_sound ? m_sound->Pid() : -1; }

void DesktopSound::WaveEnded()
{
    // Without an event loop the end is only noted, and the next OpenWave or PlayWave runs the
    // handler.
    if (QCoreApplication::instance())
        QMetaObject::invokeMethod(m_context.get(), [this] { RunWaveEnd(); }, Qt::QueuedConnection);
    else
        m_waveEndPending = true;
}

void DesktopSound::RunWaveEnd()
{
    // Cleared before the handler runs: a handler that opens or plays the next wave would otherwise
    // find it still set and be called again from inside itself.
    m_waveEndPending = false;
    if (m_waveEnd)
        m_waveEnd();
}

win::UINT DesktopSound::WaveOutDeviceCount() { return SoundLink().DeviceCount(); }

WaveResult DesktopSound::OpenWave(const std::string& dosPath)
{
    if (m_waveEndPending)
        RunWaveEnd();
    // A program that has ended is started again; its first count says whether a server is there.
    if (m_sound && !m_sound->Running())
        m_sound.reset();
    SoundProgram& sound = SoundLink();
    // Asked before the path is looked at, because a bad path is reported as FileNotFound only
    // where there is a device; with none the answer is NoDevice.
    const bool devices = sound.DeviceCount() > 0;
    const auto path = platform::PlatformContext::Current().Dos().ToHost(dosPath);
    if (!path || path->empty()) {
        // The program is told to close here too, so a wave opened earlier is not kept when the new
        // path cannot be mapped.
        sound.Tell("close");
        return devices ? WaveResult::FileNotFound : WaveResult::NoDevice;
    }
    return ResultOf(sound.Ask("open", path->string(), kAnswerWait));
}

WaveResult DesktopSound::PlayWave()
{
    if (m_waveEndPending)
        RunWaveEnd();
    // No program is started here: a new one would have no wave open to play.
    if (!m_sound)
        return WaveResult::CannotPlay;
    return ResultOf(m_sound->Ask("play", {}, kAnswerWait));
}

void DesktopSound::PauseWave()
{
    if (m_sound)
        m_sound->Tell("pause");
}

void DesktopSound::StopWave()
{
    if (m_sound)
        m_sound->Tell("stop");
}

void DesktopSound::CloseWave()
{
    if (m_sound)
        m_sound->Tell("close");
}

void DesktopSound::OnWaveEnd(std::function<void()> handler) { m_waveEnd = std::move(handler); }

void DesktopSound::PlayEventWave(const std::string& dosPath)
{
    const auto path = platform::PlatformContext::Current().Dos().ToHost(dosPath);
    if (!path || path->empty())
        return;
    // SoundLink returns the program it has, running or not, so an ended one must be dropped first.
    if (m_sound && !m_sound->Running())
        m_sound.reset();
    SoundLink().Tell("event", path->string());
}

void DesktopSound::EventSoundsChanged()
{
    if (!QCoreApplication::instance()) {
        SoundTheme::Write(m_events);
        return;
    }
    // WIN.INI [sounds] is written a key at a time: the theme follows the last of them.
    if (m_themePending)
        return;
    m_themePending = true;
    // However many keys change before the event loop comes round, one write follows: three changes
    // queue a single call. The flag falls before the write, so a change made during it queues
    // another.
    QMetaObject::invokeMethod(m_context.get(), [this] {
        m_themePending = false;
        SoundTheme::Write(m_events);
    }, Qt::QueuedConnection);
}

} // namespace host
