#pragma once
// Commands to a sway compositor over its IPC socket ($SWAYSOCK): each sent as one RUN_COMMAND
// message without waiting; the replies are read and dropped as they come, from the event loop.
#include <QObject>

#include <filesystem>
#include <memory>
#include <string>

class QSocketNotifier;

namespace host {

class SwayIpc : public QObject {
public:
    // Not connected when the socket cannot be reached.
    explicit SwayIpc(const std::filesystem::path& socket);
    ~SwayIpc() override;

    bool Connected() const { return m_socket >= 0; }
    // False when the command could not be written whole.
    bool Command(const std::string& command);

private:
    void DropReplies();

    int m_socket = -1;
    std::unique_ptr<QSocketNotifier> m_replies;
};

} // namespace host
