// progman: the Program Manager stand-in. Serves the program groups over the layer's DDE to the
// configuration dialog, or prints one reply for a user to see what the dialog is offered.
#include "platform/context/PlatformContext.h"
#include "platform/dos/DosNamespace.h"
#include "platform/host/desktop/InstanceLock.h"
#include "platform/host/desktop/X11Connection.h"
#include "platform/vcl/DdeServer.h"
#include "progman/ProgmanService.h"

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <iostream>
#include <optional>
#include <signal.h>
#include <string>
#include <string_view>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/signalfd.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

constexpr const char* kService = "PROGMAN";
constexpr std::chrono::minutes kIdleTimeout{10};
// A day without requests is as long as waiting makes sense, and far inside chrono's range.
constexpr long kMaxIdleSeconds = 86400;

void Usage(std::ostream& out)
{
    out << "usage: progman [-minimized] [PROGMAN]     serve the program groups over DDE\n"
           "       progman --request ITEM            print the reply to ITEM (GROUPS or a group name)\n"
           "options: --idle-seconds N  end after N seconds without requests (1 to 86400, default 600)\n";
}

// The option's value as a whole number from 1 to kMaxIdleSeconds; nullopt for anything else.
std::optional<std::chrono::seconds> IdleSeconds(const char* text)
{
    errno = 0;
    char* end = nullptr;
    const long seconds = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || errno == ERANGE || seconds < 1 || seconds > kMaxIdleSeconds)
        return std::nullopt;
    return std::chrono::seconds(seconds);
}

bool SameText(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

int PrintReply(const std::string& item)
{
    progman::ProgmanService service;
    const auto reply = service.Request(item);
    if (!reply) {
        std::cerr << "progman: no item \"" << item << "\"\n";
        return 1;
    }
    std::fwrite(reply->data(), 1, reply->size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

// How long the server stays after the last bar of its display has ended.
constexpr std::chrono::seconds kLinger{2};

// The bar of this display: the holder of the display's instance lock; 0 when none holds it (a
// server started by hand), nullopt when that cannot be told.
std::optional<pid_t> Bar()
{
    const auto lock = host::InstanceLock::DefaultFile();
    return lock ? host::InstanceLock::Holder(*lock) : std::nullopt;
}

bool Readable(int fd)
{
    pollfd entry{fd, POLLIN, 0};
    return fd >= 0 && poll(&entry, 1, 0) > 0;
}

// Whether the display is gone: what it sent is read, and the connection checked.
bool DisplayClosed(xcb_connection_t* display)
{
    while (xcb_generic_event_t* event = xcb_poll_for_event(display))
        std::free(event);
    return xcb_connection_has_error(display) != 0;
}

// Serves until the stop signals or the idle time end it, its display closes, or the last bar
// of this display has ended: a server its bar left behind would otherwise outlive the bar and
// its display for the idle time.
void ServeWhileABarLives(vcl::DdeServer& server, std::chrono::milliseconds idleTimeout, int signals)
{
    // A connection that only watches: the display sends nothing to a client that asked nothing,
    // until it closes. None when no display can be reached.
    const auto display = host::X11Connection::Open();
    const int displayFd = display ? xcb_get_file_descriptor(display->Connection()) : -1;
    bool lingering = false;
    for (auto bar = Bar();;) {
        // Readable when the bar ends; through syscall(), as this C library's header declares
        // pidfd_open without C linkage.
        const int barEnd = bar && *bar > 0 ? int(syscall(SYS_pidfd_open, *bar, 0)) : -1;
        // Any of them ends the wait: the server's one stop descriptor is a poll set of them all.
        const int stop = epoll_create1(EPOLL_CLOEXEC);
        for (const int fd : {signals, barEnd, displayFd}) {
            epoll_event event{};
            event.events = EPOLLIN;
            event.data.fd = fd;
            if (fd >= 0)
                epoll_ctl(stop, EPOLL_CTL_ADD, fd, &event);
        }
        server.Run(lingering ? kLinger : idleTimeout, stop);
        close(stop);
        const bool barEnded = Readable(barEnd);
        if (barEnd >= 0)
            close(barEnd);
        const bool displaySpoke = Readable(displayFd);
        if (Readable(signals) || (displaySpoke && DisplayClosed(display->Connection())))
            return;
        if (barEnded || lingering) {
            // A bar that started meanwhile holds the lock now, and is served on; with none, the
            // server waits a moment for one, so that a bar started again at once (a quick quit
            // and start) does not wait for a new server at its start.
            const bool wasLingering = lingering;
            bar = Bar();
            lingering = !bar || *bar <= 0;
            if (lingering && wasLingering)
                return;
        } else if (!displaySpoke) {
            return; // idle for the idle time
        }
    }
}

int Serve(const std::string& topic, std::chrono::milliseconds idleTimeout)
{
    // The stop signals are taken as a readable fd, so the server's wait sees them without races.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGHUP);
    sigprocmask(SIG_BLOCK, &stopSignals, nullptr);
    const int signals = signalfd(-1, &stopSignals, SFD_CLOEXEC | SFD_NONBLOCK);
    std::signal(SIGPIPE, SIG_IGN);

    progman::ProgmanService service;
    vcl::DdeServer server(kService, topic, [&service](std::string_view item) { return service.Request(item); });
    switch (server.Listen()) {
    case vcl::DdeServer::ListenResult::AlreadyRunning:
        return 0;
    case vcl::DdeServer::ListenResult::Failed:
        std::cerr << "progman: cannot listen on " << (server.SocketPath().empty() ? "the runtime folder"
                                                                                 : server.SocketPath().string())
                  << '\n';
        return 1;
    case vcl::DdeServer::ListenResult::Listening:
        break;
    }
    ServeWhileABarLives(server, idleTimeout, signals);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::optional<std::string> request;
    std::string topic = kService;
    std::chrono::milliseconds idleTimeout = kIdleTimeout;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--request" && i + 1 < argc) {
            request = argv[++i];
        } else if (arg == "--idle-seconds" && i + 1 < argc) {
            const char* value = argv[++i];
            const auto seconds = IdleSeconds(value);
            if (!seconds) {
                std::cerr << "progman: --idle-seconds takes a whole number from 1 to " << kMaxIdleSeconds
                          << ", not \"" << value << "\"\n";
                return 2;
            }
            idleTimeout = *seconds;
        } else if (SameText(arg, "-minimized") || SameText(arg, "--minimized")) {
            // The server has no window to show; starting it minimised is already what it does.
        } else if (arg == "--help" || arg == "-h") {
            Usage(std::cout);
            return 0;
        } else if (!arg.empty() && arg.front() != '-') {
            topic = std::string(arg);
        } else {
            Usage(std::cerr);
            return 2;
        }
    }
    // The groups come from the prefix's files; no machine stands behind this program.
    const platform::PlatformContext context(dos::DosNamespace::DefaultPrefix());
    if (request)
        return PrintReply(*request);
    if (!SameText(topic, kService)) {
        std::cerr << "progman: no topic \"" << topic << "\"; the topic is " << kService << '\n';
        return 2;
    }
    return Serve(kService, idleTimeout);
}
