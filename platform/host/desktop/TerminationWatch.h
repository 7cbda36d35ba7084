#pragma once
// Turns SIGTERM (and SIGINT, SIGHUP) into a call on the UI thread, through a self-pipe that the
// event loop watches.
#include <QObject>

#include <functional>

class QSocketNotifier;

namespace host {

class TerminationWatch : public QObject {
public:
    explicit TerminationWatch(std::function<void()> onTerminate);
    ~TerminationWatch() override;

private:
    std::function<void()> m_onTerminate;
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace host
