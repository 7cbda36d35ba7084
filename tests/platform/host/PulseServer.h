#pragma once
// A PulseAudio of its own with null sinks, answering on a socket in a temporary folder, that a
// test can stop and start again on the same socket. Root may run it outside system mode as long
// as HOME and the runtime folder are its own.
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

#include <memory>
#include <string>

namespace hosttest {

class PulseServer {
public:
    PulseServer();
    ~PulseServer();
    PulseServer(const PulseServer&) = delete;
    PulseServer& operator=(const PulseServer&) = delete;

    static bool Installed();
    // Empty once the server has reported itself ready, else why not with its log.
    std::string Start(int sinks);
    void Stop();
    // For PULSE_SERVER.
    std::string Address() const { return "unix:" + m_socket.string(); }
    const std::filesystem::path& Folder() const { return m_dir.Path(); }

private:
    testsupport::TempDir m_dir;
    std::filesystem::path m_socket;
    std::filesystem::path m_notifyPath;
    int m_notify = -1;
    std::unique_ptr<testsupport::ChildProcess> m_server;
};

} // namespace hosttest
