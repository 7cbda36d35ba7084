/*
 * Runs a private pulseaudio process for tests and holds the caller back until that process
 * announces that it is ready. The constructor prepares the folders and binds one notification
 * socket, which lives as long as the object, so repeated starts listen on the same one. Start
 * launches the program with an environment confined to those folders and then watches both the
 * socket and the process. Stop drops the process but keeps the paths, so clients find the next
 * server at the same address.
 */
#include "tests/platform/host/PulseServer.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace hosttest {

using testsupport::WaitResult;

namespace {

constexpr std::chrono::seconds kStartTimeout{30};

} // namespace

PulseServer::PulseServer() : m_socket(m_dir.Path() / "pulse.sock"), m_notifyPath(m_dir.Path() / "notify.sock")
{
    std::filesystem::create_directories(m_dir.Path() / "home");
    std::filesystem::create_directories(m_dir.Path() / "run");
    std::filesystem::permissions(m_dir.Path() / "run", std::filesystem::perms::owner_all);
    // The server reports READY=1 on the notification socket once its start-up is complete.
    m_notify = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // One byte less than the field is copied, so the zeroed last byte always ends the path.
    std::strncpy(address.sun_path, m_notifyPath.c_str(), sizeof(address.sun_path) - 1);
    if (bind(m_notify, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        close(m_notify);
        // Start takes -1 as a reason to give up at once, since readiness could never be heard.
        m_notify = -1;
    }
}

PulseServer::~PulseServer()
{
    Stop();
    if (m_notify >= 0)
        close(m_notify);
}

bool PulseServer::Installed() { return testsupport::FindProgram("pulseaudio").has_value(); }

std::string PulseServer::Start(int sinks)
{
    const auto program = testsupport::FindProgram("pulseaudio");
    if (!program || m_notify < 0)
        return "pulseaudio is not installed or the notification socket cannot be made";
    const auto log = m_dir.Path() / "pulseaudio.log";
    std::vector<std::string> args{"-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                                  "--realtime=no", "--high-priority=no", "--disable-shm=yes", "--log-target=stderr"};
    // With sinks = 2 this loads null0 and null1.
    for (int i = 0; i < sinks; ++i)
        args.insert(args.end(), {"-L", "module-null-sink sink_name=null" + std::to_string(i)});
    args.insert(args.end(), {"-L", "module-native-protocol-unix auth-anonymous=1 socket=" + m_socket.string()});
    m_server = std::make_unique<testsupport::ChildProcess>(
        *program, args,
        std::vector<std::string>{"HOME=" + (m_dir.Path() / "home").string(), "XDG_RUNTIME_DIR=" + (m_dir.Path() / "run").string(),
                                 "NOTIFY_SOCKET=" + m_notifyPath.string(), "PATH=/usr/bin:/bin"},
        log);
    if (!m_server->Started())
        return "pulseaudio cannot be started";
    // The notices of a server stopped before (STOPPING=1) may come first.
    const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
    for (;;) {
        // Rounding up turns a remaining 0.4 ms into 1 ms rather than a wait of zero, and the max
        // below keeps a passed deadline from going negative.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        const WaitResult result = m_server->WaitReadable(m_notify, std::max(left, std::chrono::milliseconds(0)));
        if (result != WaitResult::Ready)
            return std::string("pulseaudio") + (result == WaitResult::Exited ? " exited" : " did not become ready")
                + "; its log:\n" + testsupport::ReadFile(log);
        char message[256] = {};
        // The buffer is zeroed and one byte is held back, so strstr finds an end. Other messages
        // just go round again against the same fixed deadline.
        if (recv(m_notify, message, sizeof(message) - 1, 0) > 0 && std::strstr(message, "READY=1"))
            return {};
    }
}

void PulseServer::Stop() { m_server.reset(); }

} // namespace hosttest
