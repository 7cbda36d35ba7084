#pragma once
// The command line handed to the QApplication of our programs on the real desktop: the program's
// own, with Qt's X11 platform named on a Wayland session that has XWayland (unless
// QT_QPA_PLATFORM or the arguments name one), since the desktop host's window roles are X11's.
// Named in the arguments rather than the environment, so the programs ours start choose their own.
#include <vector>

namespace platform {

class QtArguments {
public:
    QtArguments(int argc, char** argv);
    QtArguments(const QtArguments&) = delete;
    QtArguments& operator=(const QtArguments&) = delete;

    // For the QApplication, which takes its own options out of them; outlives it.
    int& Count() { return m_count; }
    char** Values() { return m_values.data(); }

private:
    char m_option[10] = "-platform";
    char m_platform[4] = "xcb";
    std::vector<char*> m_values;
    int m_count = 0;
};

} // namespace platform
