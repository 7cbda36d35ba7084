#pragma once
// Turns SIGTERM (and SIGINT, SIGHUP) into a call on the UI thread, through a self-pipe that the
// event loop watches; an exit() from inside a library while the watch lives (Qt's xcb plugin
// ends the process so when the display goes) makes the same call first, on the thread that exits.
#include <QObject>

#include <functional>

class QSocketNotifier;

namespace host {

class TerminationWatch : public QObject {
public:
    explicit TerminationWatch(std::function<void()> onTerminate);
    ~TerminationWatch() override;

private:
    static void OnExit();

    std::function<void()> m_onTerminate;
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace host
