#pragma once
// The icon a minimised window of ours leaves on the desktop where no taskbar shows it, as the
// Windows 3.1 desktop did: the program's icon over the window's title near the screen's lower
// left corner. A double click or Enter on it restores the window. A taskbar is taken to show
// minimised windows when the window manager lists a dock window (a panel) among its clients.
#include "platform/host/desktop/X11Connection.h"

#include <QWidget>

namespace host {

class DesktopIcon : public QWidget {
public:
    explicit DesktopIcon(X11Connection& x);

    // From each publication of one of our windows with its iconic state.
    void Follow(xcb_window_t window, bool iconic);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    static constexpr int kIconSize = 32;
    // The width of an icon's place on the desktop, and the title's room below the picture.
    static constexpr int kWidth = 72;
    static constexpr int kTitleHeight = 18;
    static constexpr int kMargin = 4;

    bool TaskbarShown();
    void RestoreWindow();

    X11Connection& m_x;
    xcb_window_t m_window = XCB_NONE;
};

} // namespace host
