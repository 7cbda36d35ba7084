#pragma once
// A FIFO that nobody writes, to show that a reader never waits on it. A reader that does wait (in
// its open) is let go after a few seconds, the pipe opened for writing and closed again, so that
// a test of it fails on its time and its FreedAReader() instead of hanging.
#include <atomic>
#include <filesystem>
#include <thread>

namespace testsupport {

class UnwrittenFifo {
public:
    explicit UnwrittenFifo(std::filesystem::path path);
    ~UnwrittenFifo();
    UnwrittenFifo(const UnwrittenFifo&) = delete;
    UnwrittenFifo& operator=(const UnwrittenFifo&) = delete;

    // True once a reader was found waiting on the pipe.
    bool FreedAReader() const { return m_freed.load(); }

private:
    void Watch();

    std::filesystem::path m_path;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_freed{false};
    std::thread m_watch;
};

} // namespace testsupport
