#pragma once
// The media player control on the wave-audio device: the buttons Play, Pause and Stop over the
// host's one open wave, enabled by the player's mode. Open and Play raise vcl::Exception with
// the device's error text; a press of a button shows it in the application's error box.
#include <QWidget>

#include <array>
#include <string>

class QPushButton;

namespace vcl {

enum class TMPModes { mpNotReady, mpStopped, mpPlaying, mpPaused };
enum class TMPBtnType { btPlay, btPause, btStop };

class TMediaPlayer : public QWidget {
    Q_OBJECT
public:
    explicit TMediaPlayer(QWidget* parent);
    ~TMediaPlayer() override;

    const std::string& FileName() const { return m_fileName; }
    void SetFileName(std::string dosPath) { m_fileName = std::move(dosPath); }

    // Opens FileName, closing what was open; on failure the player stays closed.
    void Open();
    void Close();
    // Each does nothing where the mode does not allow it (Play when playing or closed, ...).
    void Play();
    void Pause();
    void Stop();

    TMPModes Mode() const { return m_mode; }
    QPushButton* Button(TMPBtnType button) const { return m_buttons[std::size_t(button)]; }

private:
    void SetMode(TMPModes mode);

    std::string m_fileName;
    TMPModes m_mode = TMPModes::mpNotReady;
    // Set once the host calls this player at the end of its wave.
    bool m_endHandled = false;
    std::array<QPushButton*, 3> m_buttons{};
};

} // namespace vcl
