#include "platform/vcl/TDdeClientConv.h"

#include "platform/host/Host.h"

#include <cctype>
#include <thread>
#include <vector>

namespace vcl {

namespace {

// Short enough that a server that has just bound its socket is found at once.
constexpr std::chrono::milliseconds kRetryPause{10};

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

bool TDdeClientConv::StartServer()
{
    const auto program = ServiceApplication();
    if (program.empty() || !host::Host::IsInstalled())
        return false;
    const std::vector<std::string> argv{program.string(), "-minimized", m_topic};
    return host::Host::Current().StartProcess(argv, program.parent_path(), {}) != 0;
}

bool TDdeClientConv::WaitForServer(const std::filesystem::path& socketPath, DdeChannel::Clock::time_point deadline)
{
    for (;;) {
        const auto result = m_channel.Connect(socketPath);
        if (result == DdeChannel::ConnectResult::Connected)
            return true;
        if (result == DdeChannel::ConnectResult::Failed || DdeChannel::Clock::now() >= deadline)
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
    if (!socketPath)
        return false;
    auto result = m_channel.Connect(*socketPath);
    if (result == DdeChannel::ConnectResult::Busy)
        result = WaitForServer(*socketPath, DdeChannel::Clock::now() + m_startTimeout)
            ? DdeChannel::ConnectResult::Connected : DdeChannel::ConnectResult::Failed;
    // No server: start the one the service names and try once more, giving it time to listen.
    if (result == DdeChannel::ConnectResult::NoServer && StartServer())
        result = WaitForServer(*socketPath, DdeChannel::Clock::now() + m_startTimeout)
            ? DdeChannel::ConnectResult::Connected : DdeChannel::ConnectResult::Failed;
    m_linked = result == DdeChannel::ConnectResult::Connected;
    return m_linked;
}

std::optional<std::string> TDdeClientConv::RequestData(const std::string& item)
{
    if (!m_linked)
        return std::nullopt;
    const auto deadline = DdeChannel::Clock::now() + m_requestTimeout;
    // A connection dropped after an earlier failed request is made again, without starting
    // anything, within this request's own time.
    if (!m_channel.IsOpen()) {
        const auto socketPath = ddewire::SocketPath(m_service, m_topic);
        if (!socketPath || m_channel.Connect(*socketPath) != DdeChannel::ConnectResult::Connected)
            return std::nullopt;
    }
    auto reply = m_channel.Exchange(item, deadline);
    if (!reply || reply->kind != ddewire::FrameKind::Data)
        return std::nullopt;
    return std::move(reply->payload);
}

void TDdeClientConv::CloseLink()
{
    m_channel.Close();
    m_linked = false;
}

} // namespace vcl
