/*
 * Copies the argument pointers and, where needed, slips in two that point into this object's own
 * arrays.
 */
#include "platform/context/QtArguments.h"

#include <QtGlobal>

#include <cstring>

namespace platform {

QtArguments::QtArguments(int argc, char** argv) : m_values(argv, argv + argc)
{
    bool named = !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
    for (int i = 1; i < argc && !named; ++i)
        named = std::strcmp(argv[i], "-platform") == 0 || std::strncmp(argv[i], "-platform=", 10) == 0;
    const bool xwayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") && !qEnvironmentVariableIsEmpty("DISPLAY");
    // They go right after the program's name, which has to stay first.
    if (xwayland && !named && !m_values.empty())
        m_values.insert(m_values.begin() + 1, {m_option, m_platform});
    // Counted before the closing null, so Count() leaves it out.
    m_count = int(m_values.size());
    // Qt's own argv ends with a null pointer, as main's does.
    m_values.push_back(nullptr);
}

} // namespace platform
