#include "platform/vcl/TDdeClientConv.h"

#include "platform/LogCategories.h"
#include "platform/win/Kernel.h"

#include <cctype>
#include <cerrno>
#include <sys/wait.h>
#include <thread>
#include <vector>

namespace vcl {

namespace {

// Short enough that a server that has just bound its socket is found at once.
constexpr std::chrono::milliseconds kRetryPause{10};

// Whether a process the host started has ended, looked at without reaping it (the host does
// that). One that is no child of ours (a simulated start) will not come up either.
bool Ended(int pid)
{
    siginfo_t info{};
    if (::waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0)
        return errno != EINTR;
    return info.si_pid == pid;
}

} // namespace

TDdeClientConv::~TDdeClientConv()
{
    CloseLink();
}

bool TDdeClientConv::SetLink(const std::string& service, const std::string& topic)
{
    CloseLink();
    m_service = service;
    m_topic = topic;
    return !service.empty() && !topic.empty();
}

std::filesystem::path TDdeClientConv::ServiceApplication() const
{
    if (!m_serviceApplication.empty())
        return m_serviceApplication;
    std::string name;
    for (char c : m_service)
        name += char(std::tolower(static_cast<unsigned char>(c)));
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || name.empty() || name.find('/') != std::string::npos)
        return {};
    return self.parent_path() / name;
}

int TDdeClientConv::StartServer()
{
    const auto program = ServiceApplication();
    if (program.empty()) {
        qCWarning(lcDde) << "no server answers" << m_service.c_str() << "and no program serves it";
        return 0;
    }
    const std::vector<std::string> argv{program.string(), "-minimized", m_topic};
    return win::CreateProcess(argv, program.parent_path());
}

bool TDdeClientConv::WaitForServer(const std::filesystem::path& socketPath, DdeChannel::Clock::time_point deadline,
                                   int startedPid)
{
    for (;;) {
        // Asked before connecting, so a server that comes up in between is not missed.
        const bool ended = startedPid != 0 && Ended(startedPid);
        const auto result = m_channel.Connect(socketPath);
        if (result == DdeChannel::ConnectResult::Connected)
            return true;
        if (result == DdeChannel::ConnectResult::Failed || ended || DdeChannel::Clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(kRetryPause);
    }
}

bool TDdeClientConv::OpenLink()
{
    if (m_channel.IsOpen())
        return true;
    if (m_service.empty() || m_topic.empty())
        return false;
    const auto socketPath = ddewire::SocketPath(m_service, m_topic);
    if (!socketPath) {
        qCWarning(lcDde) << "no runtime folder for the socket of" << m_service.c_str() << m_topic.c_str();
        return false;
    }
    const auto opened = DdeChannel::Clock::now();
    m_linked = false;
    m_unanswered = false;
    m_firstDeadline.reset();
    switch (m_channel.Connect(*socketPath)) {
    case DdeChannel::ConnectResult::Connected:
        m_linked = true;
        break;
    case DdeChannel::ConnectResult::Busy:
        // A server whose queue is full may be stopped: it gets one request's time, no more.
        m_firstDeadline = opened + m_requestTimeout;
        m_linked = WaitForServer(*socketPath, *m_firstDeadline, 0);
        break;
    case DdeChannel::ConnectResult::NoServer:
        // Start the program the service names and try once more, giving it time to listen.
        if (const int pid = StartServer())
            m_linked = WaitForServer(*socketPath, opened + m_startTimeout, pid);
        break;
    case DdeChannel::ConnectResult::Failed:
        break;
    }
    if (!m_linked)
        qCWarning(lcDde) << "no link to" << m_service.c_str() << m_topic.c_str();
    return m_linked;
}

std::optional<std::string> TDdeClientConv::RequestData(const std::string& item)
{
    if (!m_linked || m_unanswered)
        return std::nullopt;
    const auto deadline = m_firstDeadline.value_or(DdeChannel::Clock::now() + m_requestTimeout);
    m_firstDeadline.reset();
    // A connection dropped after an earlier failed request is made again, without starting
    // anything, within this request's own time.
    if (!m_channel.IsOpen()) {
        const auto socketPath = ddewire::SocketPath(m_service, m_topic);
        if (!socketPath || m_channel.Connect(*socketPath) != DdeChannel::ConnectResult::Connected)
            return std::nullopt;
    }
    auto reply = m_channel.Exchange(item, deadline);
    if (!reply) {
        m_unanswered = DdeChannel::Clock::now() >= deadline;
        return std::nullopt;
    }
    if (reply->kind != ddewire::FrameKind::Data) {
        qCWarning(lcDde) << m_service.c_str() << m_topic.c_str() << "has no item" << item.c_str();
        return std::nullopt;
    }
    return std::move(reply->payload);
}

void TDdeClientConv::CloseLink()
{
    m_channel.Close();
    m_linked = false;
    m_unanswered = false;
    m_firstDeadline.reset();
}

} // namespace vcl
