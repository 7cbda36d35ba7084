#pragma once
// The sound program's side of its link to the host. Commands come on stdin as records ending in
// NUL, a word and, after one space, its argument (a path may hold any byte but NUL); answers and
// notices go to stdout as lines.
#include <functional>
#include <string>
#include <string_view>

namespace host {

class HostChannel {
public:
    using Handler = std::function<void(std::string_view word, std::string_view argument)>;

    // Reads what stdin holds now (blocking until something comes) and hands over each whole
    // record; false at its end, when the host has gone.
    bool Read(const Handler& handler);
    // One line to the host; the program ends when the host no longer reads.
    static void Say(std::string_view line);

private:
    std::string m_pending;
};

} // namespace host
