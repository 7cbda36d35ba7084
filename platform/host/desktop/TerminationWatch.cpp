#include "platform/host/desktop/TerminationWatch.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

#include <utility>

namespace host {

namespace {

int g_pipe[2] = {-1, -1};
// The watch an exit() reaches; none once it is gone, so a normal end of main calls nothing.
TerminationWatch* g_exitWatch = nullptr;

void OnSignal(int signal)
{
    const char byte = char(signal);
    // write() may be called in a signal handler, and the pipe does not block: when it is full, the
    // bytes waiting already wake the loop.
    [[maybe_unused]] const auto written = write(g_pipe[1], &byte, 1);
}

} // namespace

void TerminationWatch::OnExit()
{
    // Cleared before the call, so the callback runs once at most from here.
    if (TerminationWatch* watch = std::exchange(g_exitWatch, nullptr))
        watch->m_onTerminate();
}

TerminationWatch::TerminationWatch(std::function<void()> onTerminate) : m_onTerminate(std::move(onTerminate))
{
    if (pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        char bytes[16];
        while (read(g_pipe[0], bytes, sizeof bytes) > 0) {
        }
        // The window system's events that came before the request are delivered first, as the
        // messages ahead of it in a Windows queue would be: a move just made is the place saved.
        m_notifier->setEnabled(false);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        m_notifier->setEnabled(true);
        m_onTerminate();
    });
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
    static const bool atExit = std::atexit(OnExit) == 0;
    if (atExit)
        g_exitWatch = this;
}

TerminationWatch::~TerminationWatch()
{
    if (g_exitWatch == this)
        g_exitWatch = nullptr;
    // The handlers go before the pipe does, so none writes to a closed descriptor.
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        std::signal(signal, SIG_DFL);
    close(g_pipe[0]);
    close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}

} // namespace host
