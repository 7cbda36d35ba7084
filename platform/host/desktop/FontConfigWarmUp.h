#pragma once
// Loads the font configuration (its files and caches, some milliseconds of parsing) on a thread
// of its own while Qt sets up, so that the first text the bar measures before it shows finds
// it ready. The configuration is the font library's process-wide one, which Qt uses too.
#include <thread>

namespace host {

class FontConfigWarmUp {
public:
    // Starts at once; made before the QApplication, which takes long enough to cover it.
    FontConfigWarmUp();
    ~FontConfigWarmUp();

    FontConfigWarmUp(const FontConfigWarmUp&) = delete;
    FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

private:
    std::thread m_thread;
};

} // namespace host
