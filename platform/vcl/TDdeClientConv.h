#pragma once
// The class library's DDE client conversation over the layer's local sockets. A link that no
// server answers starts the program the service names (next to this program), minimised, with
// the topic as its argument, and waits a bounded time for it, or until that process ends. A
// request waits at most RequestTimeout() for its reply. A server that is there but does not
// answer costs at most RequestTimeout() in all: the wait for a busy server to take the link
// counts against the first request, and once a request has gone unanswered the link's later
// requests give nothing at once.
#include "platform/vcl/DdeChannel.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace vcl {

class TDdeClientConv {
public:
    TDdeClientConv() = default;
    ~TDdeClientConv();
    TDdeClientConv(const TDdeClientConv&) = delete;
    TDdeClientConv& operator=(const TDdeClientConv&) = delete;

    // Closes any open link and names the next one; false when either name is empty.
    bool SetLink(const std::string& service, const std::string& topic);
    // Connects to the server, starting it when none answers; false when no server can be reached.
    bool OpenLink();
    // The item's text, or nullopt when the link is not open, the server has no such item or
    // gives no well-formed reply in time.
    std::optional<std::string> RequestData(const std::string& item);
    void CloseLink();

    const std::string& DdeService() const { return m_service; }
    const std::string& DdeTopic() const { return m_topic; }
    // The program started when no server answers; by default the service's name in lower case
    // in the folder of the running program.
    std::filesystem::path ServiceApplication() const;
    void SetServiceApplication(std::filesystem::path program) { m_serviceApplication = std::move(program); }

    std::chrono::milliseconds RequestTimeout() const { return m_requestTimeout; }
    void SetRequestTimeout(std::chrono::milliseconds timeout) { m_requestTimeout = timeout; }
    // How long a started server gets until its socket answers.
    std::chrono::milliseconds StartTimeout() const { return m_startTimeout; }
    void SetStartTimeout(std::chrono::milliseconds timeout) { m_startTimeout = timeout; }

private:
    // Connects again until the deadline while the server is starting or busy; stops early, after
    // one last try, once the started process (when not 0) has ended.
    bool WaitForServer(const std::filesystem::path& socketPath, DdeChannel::Clock::time_point deadline,
                       int startedPid);
    // The started program's process id, or 0 when it could not be started.
    int StartServer();

    std::string m_service;
    std::string m_topic;
    std::filesystem::path m_serviceApplication;
    std::chrono::milliseconds m_requestTimeout{1000};
    std::chrono::milliseconds m_startTimeout{2000};
    // Set from a successful OpenLink until CloseLink: a dropped connection may be made again.
    bool m_linked = false;
    // Set when a request ran out of time, until the next OpenLink.
    bool m_unanswered = false;
    // The first request's deadline when OpenLink had to wait for a busy server.
    std::optional<DdeChannel::Clock::time_point> m_firstDeadline;
    DdeChannel m_channel;
};

} // namespace vcl
