#pragma once
// Watches each start of a saver that the runner runs through its first second: one that ends in
// that time without ever having had a window of its own could not run (a module or a device it
// needs is missing), which Windows would have reported as a failed start.
#include "platform/types/WinTypes.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QTimer;

namespace win {

class StartWatch {
public:
    StartWatch();
    ~StartWatch();
    StartWatch(const StartWatch&) = delete;
    StartWatch& operator=(const StartWatch&) = delete;

    // Watches the process `pid` that the start of `program` gave as `instance`.
    void Watch(int pid, HINSTANCE instance, const std::string& program);
    // Calls `failed` when that start turns out to have failed; never for a start that is not
    // being watched (not the runner's, or past its first second).
    void OnFailure(HINSTANCE instance, std::function<void()> failed);

private:
    struct Start {
        int pid = 0;
        std::string program;
        DWORD startedAt = 0;
        std::vector<std::function<void()>> failed;
    };

    // Whether a window of the start's process or of its module is on the screen.
    static bool HasWindow(const Start& start);
    // Looks at the watched starts: one with a window, or past its second, is watched no longer.
    void Poll();
    void Ended(HINSTANCE instance);

    std::map<HINSTANCE, Start> m_starts;
    // Runs while starts are watched, where there is an event loop.
    std::unique_ptr<QTimer> m_poll;
};

} // namespace win
