#pragma once
// Draws a form's Windows 3.1 non-client area: frame, caption, control-menu box and caption buttons.
#include "platform/vcl/FormFrame.h"

#include <QColor>
#include <QFont>
#include <QString>

class QPainter;

namespace vcl {

// A GetSysColor colour of the system's scheme (WIN.INI [colors]).
QColor SystemColor(int index);

// The system colours the non-client area is drawn in.
struct FrameColors {
    QColor windowFrame;
    QColor window;
    QColor activeCaption;
    QColor inactiveCaption;
    QColor captionText;
    QColor inactiveCaptionText;
    QColor btnFace;
    QColor btnShadow;
    QColor btnHighlight;
    QColor btnText;
    QColor activeBorder;
    QColor inactiveBorder;

    // Read from the system's colour scheme (WIN.INI [colors]) at the time of the call.
    static FrameColors FromSystem();
};

class FormFramePainter {
public:
    FormFramePainter(const FormFrame& frame, const FrameColors& colors);

    // `pressed` is the caption button held down under the mouse, drawn pushed in, or the
    // control-menu box lit from the keyboard, drawn inverted.
    void Paint(QPainter& painter, QSize outer, const QString& caption, bool active, FrameHit pressed) const;

    // The bold system font the caption text is written in.
    static QFont CaptionFont();

private:
    void PaintFrame(QPainter& painter, QSize outer, bool active) const;
    void PaintCaption(QPainter& painter, QSize outer, const QString& caption, bool active) const;
    void PaintSysMenuBox(QPainter& painter, QRect box, bool lit) const;
    void PaintButton(QPainter& painter, QRect box, bool down, bool up) const;

    const FormFrame& m_frame;
    FrameColors m_colors;
};

} // namespace vcl
