#pragma once
// Our windows' places on sway. Sway floats an X window of a fixed size (the bar) or a dialog, and
// centres it when it maps and at every move it is asked for; so a floating window shown or moved
// by this program is put where it asked through sway's own command once sway has reported it
// elsewhere. A move by the compositor (the user's drag) is left where it goes.
#include "platform/host/desktop/SwayIpc.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPoint>

#include <map>
#include <memory>
#include <optional>

class QWidget;

namespace host {

class SwayPlacement : public QObject {
public:
    // None outside a sway session (no SWAYSOCK) or when its socket cannot be reached.
    static std::unique_ptr<SwayPlacement> ForSession();
    explicit SwayPlacement(std::unique_ptr<SwayIpc> ipc);

    // Keeps the top-level window where this program puts it while sway floats it.
    void Follow(QWidget* window);
    // A full-screen window for the output whose top-left corner is given: sway makes a new window
    // full screen on the focused output, so once it has, the window is floated to its own output
    // and made full screen there. (XWayland's screens are named apart from sway's outputs.)
    void CoverOutput(QWidget* window, QPoint corner);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Ask(QWidget* window, QPoint place);

    struct Followed {
        std::optional<QPoint> wanted; // where the program last put it, until sway has it there
        QElapsedTimer since;
        bool asked = false;
    };
    std::unique_ptr<SwayIpc> m_ipc;
    std::map<QObject*, Followed> m_windows;
    std::map<QObject*, QPoint> m_covers;
};

} // namespace host
