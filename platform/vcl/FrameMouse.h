#pragma once
// The mouse on a form's non-client area: the caption drags the window, the caption buttons
// push in and act on release, the control-menu box opens the system menu on a click and
// closes the form on a double-click.
#include "platform/vcl/FormFrame.h"
#include "platform/types/WinTypes.h"

#include <QObject>

#include <functional>
#include <optional>

class QMenu;
class QMouseEvent;
class QWidget;

namespace vcl {

class WindowMover;

class FrameMouse : public QObject {
public:
    struct Actions {
        std::function<void(win::UINT id)> sendCommand;
        std::function<void()> openMenu;
    };

    // Watches the window and its system menu; the frame is read anew at each event.
    FrameMouse(QWidget* window, const FormFrame& frame, QMenu* menu, WindowMover* mover, Actions actions);

    // The caption button held down with the pointer over it, drawn pushed in.
    FrameHit PushedButton() const { return m_pressedInside ? m_pressedButton : FrameHit::Nowhere; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FrameHit HitAt(const QMouseEvent* event) const;
    bool Press(const QMouseEvent* event);
    bool MoveTo(const QMouseEvent* event);
    bool Release(const QMouseEvent* event);
    // Over a sizing frame, the arrows of the edges a drag there moves.
    void ShowSizingCursor(const QMouseEvent* event);
    bool MenuPress(const QMouseEvent* event);
    // A press on the control-menu box: a second one within the double-click time closes.
    void BoxPressed(unsigned long timestamp);
    void BoxDoubleClicked();

    QWidget* m_window;
    const FormFrame& m_frame;
    QMenu* m_menu;
    WindowMover* m_mover;
    Actions m_actions;
    FrameHit m_pressedButton = FrameHit::Nowhere;
    bool m_pressedInside = false;
    std::optional<unsigned long> m_lastBoxPress;
    bool m_doubleClickDone = false;
};

} // namespace vcl
