/*
 * Runs a small state machine over the MCI wave calls. Play, Pause and Stop first test m_mode, then
 * call the device, then hand the new mode to SetMode, which also updates the buttons. Open has to
 * come first, since the other actions return at once in mpNotReady. The end of the wave arrives
 * through the MciNotify callback, and a failed Open or Play throws before the mode changes.
 */
#include "platform/vcl/TMediaPlayer.h"

#include "platform/vcl/Exception.h"
#include "platform/vcl/TApplication.h"
#include "platform/win/Mci.h"

#include <QPainter>
#include <QPushButton>

namespace vcl {

namespace {

constexpr int kButtonWidth = 29;
constexpr int kButtonHeight = 30;
// Indexed like TMPBtnType and kActions, so the three orders must stay the same. The buttons carry
// no text, which leaves this as their name for accessibility tools.
constexpr const char* kButtonNames[] = {"Play", "Pause", "Stop"};

// The coloured pictures of the classic player's buttons, drawn (a text glyph would load fonts);
// the style greys them when a button is disabled.
QIcon ButtonGlyph(TMPBtnType button)
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    // The half-pixel coordinates below keep straight edges sharp under antialiasing: a one-pixel
    // pen centred on 3.5 fills exactly the pixel from 3 to 4.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 0, 0), 1));
    switch (button) {
    case TMPBtnType::btPlay:
        painter.setBrush(QColor(0, 192, 0));
        painter.drawPolygon(QPolygonF({QPointF(4.5, 2.5), QPointF(12.5, 8), QPointF(4.5, 13.5)}));
        break;
    case TMPBtnType::btPause:
        painter.setBrush(QColor(255, 255, 0));
        painter.drawRect(QRectF(3.5, 3.5, 3, 9));
        painter.drawRect(QRectF(9.5, 3.5, 3, 9));
        break;
    case TMPBtnType::btStop:
        painter.setBrush(QColor(255, 0, 0));
        painter.drawRect(QRectF(3.5, 3.5, 9, 9));
        break;
    }
    return QIcon(picture);
}

// The device's error text for what a wave operation ended in.
void Raise(host::WaveResult result)
{
    switch (result) {
    case host::WaveResult::Done:
        return;
    case host::WaveResult::FileNotFound:
        throw Exception("The specified file cannot be found. Make sure the path and filename are correct.");
    case host::WaveResult::CannotPlay:
        throw Exception("The file cannot be played on the specified MCI device. The file may be corrupt, or not "
                        "in the correct format.");
    case host::WaveResult::NoDevice:
        throw Exception("There is no wave-audio device to play the file on. Make sure the sound server is running "
                        "and has an output.");
    }
}

} // namespace

TMediaPlayer::TMediaPlayer(QWidget* parent) : QWidget(parent)
{
    // What each button does, in the buttons' order.
    static constexpr void (TMediaPlayer::*kActions[])() = {&TMediaPlayer::Play, &TMediaPlayer::Pause, &TMediaPlayer::Stop};
    for (int i = 0; i < int(m_buttons.size()); ++i) {
        auto* button = new QPushButton(ButtonGlyph(TMPBtnType(i)), QString(), this);
        button->setGeometry(i * kButtonWidth, 0, kButtonWidth, kButtonHeight);
        button->setAutoDefault(false);
        button->setAccessibleName(kButtonNames[i]);
        // Play can throw, and an exception must not escape from a slot into Qt's event loop, so
        // the action runs inside Guard.
        connect(button, &QPushButton::clicked, this, [this, i] { Application().Guard([this, i] { (this->*kActions[i])(); }); });
        m_buttons[std::size_t(i)] = button;
    }
    resize(int(m_buttons.size()) * kButtonWidth, kButtonHeight);
    // Comes after the loop because SetMode dereferences all three buttons.
    SetMode(TMPModes::mpNotReady);
}

TMediaPlayer::~TMediaPlayer()
{
    if (m_mode != TMPModes::mpNotReady)
        win::MciClose();
    // The callback holds a pointer to this player, so it is taken out before the object is gone.
    if (m_endHandled)
        win::MciNotify({});
}

void TMediaPlayer::Open()
{
    Close();
    if (!m_endHandled) {
        win::MciNotify([this] {
            // An end reported after a pause, stop or close leaves the mode as it is; only a
            // playing wave becomes stopped.
            if (m_mode == TMPModes::mpPlaying)
                SetMode(TMPModes::mpStopped);
        });
        m_endHandled = true;
    }
    // Close has already set mpNotReady, so a throw here leaves the player closed with its buttons
    // disabled.
    Raise(win::MciOpen(m_fileName));
    SetMode(TMPModes::mpStopped);
}

void TMediaPlayer::Close()
{
    if (m_mode == TMPModes::mpNotReady)
        return;
    win::MciClose();
    SetMode(TMPModes::mpNotReady);
}

void TMediaPlayer::Play()
{
    if (m_mode != TMPModes::mpStopped && m_mode != TMPModes::mpPaused)
        return;
    // Starts a stopped wave and resumes a paused one through the same call.
    Raise(win::MciPlay());
    SetMode(TMPModes::mpPlaying);
}

void TMediaPlayer::Pause()
{
    if (m_mode != TMPModes::mpPlaying)
        return;
    win::MciPause();
    SetMode(TMPModes::mpPaused);
}

void TMediaPlayer::Stop()
{
    if (m_mode != TMPModes::mpPlaying && m_mode != TMPModes::mpPaused)
        return;
    win::MciStop();
    SetMode(TMPModes::mpStopped);
}

void TMediaPlayer::SetMode(TMPModes mode)
{
    m_mode = mode;
    const bool open = mode != TMPModes::mpNotReady;
    Button(TMPBtnType::btPlay)->setEnabled(mode == TMPModes::mpStopped || mode == TMPModes::mpPaused);
    Button(TMPBtnType::btPause)->setEnabled(mode == TMPModes::mpPlaying);
    // In effect enabled while playing or paused; in mpNotReady all three buttons are disabled.
    Button(TMPBtnType::btStop)->setEnabled(open && mode != TMPModes::mpStopped);
}

} // namespace vcl
