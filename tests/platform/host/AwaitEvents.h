#pragma once
// A bounded wait for a condition while Qt's event loop runs, for what arrives on it: the saver
// service's timer, a compositor's socket, the bus's messages.
#include <QCoreApplication>
#include <QElapsedTimer>

namespace hosttest {

template <typename Condition>
bool AwaitEvents(Condition condition, int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

} // namespace hosttest
