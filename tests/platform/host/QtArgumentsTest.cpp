// The command line our programs hand to Qt: the X11 platform named on a Wayland session with
// XWayland unless the user named one, and never through the environment the programs' children get.
#include "platform/context/QtArguments.h"
#include "tests/support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

using testsupport::ScopedEnv;

TEST(QtArguments, NameTheX11PlatformOnAWaylandSessionWithXWaylandUnlessOneIsNamed)
{
    using Words = std::vector<std::string>;
    // For the three variables, nullopt means unset.
    struct Case {
        const char* name;
        std::optional<std::string> wayland;
        std::optional<std::string> display;
        std::optional<std::string> platform;
        Words args;
        Words expected;
    };
    // The pair is added only when both displays are set and neither QT_QPA_PLATFORM nor the
    // arguments name a platform. It goes right after the program's name, ahead of the user's own
    // arguments.
    const Case cases[] = {
        {"Wayland with XWayland", "wayland-0", ":1", std::nullopt, {"morvane", "-n", "1"},
         {"morvane", "-platform", "xcb", "-n", "1"}},
        {"Wayland without XWayland", "wayland-0", std::nullopt, std::nullopt, {"morvane"}, {"morvane"}},
        {"plain X11", std::nullopt, ":1", std::nullopt, {"morvane"}, {"morvane"}},
        {"the environment names one", "wayland-0", ":1", "wayland", {"morvane"}, {"morvane"}},
        {"the arguments name one", "wayland-0", ":1", std::nullopt, {"morvane", "-platform", "offscreen"},
         {"morvane", "-platform", "offscreen"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // These last for one turn of the loop and must be in place before QtArguments is made.
        const ScopedEnv wayland("WAYLAND_DISPLAY", c.wayland);
        const ScopedEnv display("DISPLAY", c.display);
        const ScopedEnv platform("QT_QPA_PLATFORM", c.platform);
        // argv points into these strings, so they must neither move nor go while `arguments` is in
        // use.
        std::vector<std::string> storage = c.args;
        std::vector<char*> argv;
        for (std::string& word : storage)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        platform::QtArguments arguments(int(c.args.size()), argv.data());
        const Words handed(arguments.Values(), arguments.Values() + arguments.Count());
        EXPECT_EQ(handed, c.expected);
        // The list handed on ends in a null pointer as main's does, also when it has grown from
        // three words to five.
        EXPECT_EQ(arguments.Values()[arguments.Count()], nullptr);
        // getenv may return null, from which no std::string can be made, so unset is mapped to
        // nullopt before comparing.
        EXPECT_EQ(std::getenv("QT_QPA_PLATFORM") ? std::optional<std::string>(std::getenv("QT_QPA_PLATFORM"))
                                                 : std::nullopt,
                  c.platform)
            << "the environment is left as it was";
    }
}

} // namespace
