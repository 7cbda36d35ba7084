/*
 * A background thread leaves the pipe alone for two seconds, then tries a non-blocking write open
 * every 20 ms. Success means a reader has it open; that open releases the reader, and the close
 * gives it end of file.
 */
#include "tests/support/UnwrittenFifo.h"

#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {

namespace {

constexpr auto kPatience = std::chrono::seconds(2);
constexpr auto kStep = std::chrono::milliseconds(20);

} // namespace

UnwrittenFifo::UnwrittenFifo(std::filesystem::path path) : m_path(std::move(path))
{
    std::error_code ec;
    std::filesystem::remove(m_path, ec);
    ::mkfifo(m_path.c_str(), 0644);
    // Started last, once the pipe exists for it to open.
    m_watch = std::thread([this] { Watch(); });
}

UnwrittenFifo::~UnwrittenFifo()
{
    // Must precede the join; both loops check it each step, so destruction does not sit out the
    // two seconds.
    m_stop = true;
    m_watch.join();
    std::error_code ec;
    std::filesystem::remove(m_path, ec);
}

void UnwrittenFifo::Watch()
{
    const auto patient = std::chrono::steady_clock::now() + kPatience;
    while (!m_stop && std::chrono::steady_clock::now() < patient)
        std::this_thread::sleep_for(kStep);
    while (!m_stop) {
        // A write end opens without waiting only while a reader has the pipe open.
        const int fd = ::open(m_path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            m_freed = true;
            ::close(fd);
        }
        std::this_thread::sleep_for(kStep);
    }
}

} // namespace testsupport
