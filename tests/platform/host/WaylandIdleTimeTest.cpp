// The Wayland idle time against a small compositor of the test's own: which protocol it takes,
// and how it arms, replaces and reads the compositor's notifications.
#include "platform/host/desktop/WaylandIdleTime.h"
#include "tests/platform/host/AwaitEvents.h"
#include "tests/platform/host/FakeIdleCompositor.h"
#include "tests/support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <string>

namespace {

using Notification = hosttest::FakeIdleCompositor::Notification;

// The fake compositor answers at once; five seconds is for a loaded machine.
template <typename Condition>
bool Await(Condition condition)
{
    return hosttest::AwaitEvents(condition, 5000);
}

TEST(WaylandIdleTime, ArmsOneNotificationOfTheBestProtocolOfferedAndReplacesItWhenTheDelayChanges)
{
    int argc = 1;
    char name[] = "wayland-idle-test";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    const struct {
        const char* name;
        bool ext;
        bool kde;
        std::string protocol; // empty: not usable
    } cases[] = {
        {"both offered", true, true, "ext"},
        {"ext-idle-notify only", true, false, "ext"},
        {"KDE's only", false, true, "kde"},
        {"neither", false, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        hosttest::FakeIdleCompositor compositor(c.ext, c.kde);
        testsupport::ScopedEnv socket("WAYLAND_SOCKET", std::to_string(compositor.ClientFd()));
        host::WaylandIdleTime idle;
        ASSERT_EQ(idle.Usable(), !c.protocol.empty());
        if (!idle.Usable())
            continue;
        const std::string p = c.protocol;
        int changes = 0;
        idle.Watch(60'000, [&] { ++changes; });
        ASSERT_TRUE(Await([&] { return compositor.Notifications() == std::vector<Notification>{{p, 60'000, false}}; }));

        compositor.Send(true);
        ASSERT_TRUE(Await([&] { return changes == 1; }));
        EXPECT_GE(idle.IdleMs().value_or(0), 60'000u);
        compositor.Send(false);
        ASSERT_TRUE(Await([&] { return changes == 2; }));
        EXPECT_EQ(idle.IdleMs(), std::nullopt);

        // Idle again, then a new delay: the old notification goes and the idle time is unknown
        // until the new one says so.
        compositor.Send(true);
        ASSERT_TRUE(Await([&] { return changes == 3; }));
        idle.Watch(120'000, [&] { ++changes; });
        idle.Watch(120'000, [&] { ++changes; });
        EXPECT_EQ(idle.IdleMs(), std::nullopt);
        EXPECT_TRUE(Await([&] {
            return compositor.Notifications() == std::vector<Notification>{{p, 60'000, true}, {p, 120'000, false}};
        }));
        idle.Watch(0, [&] { ++changes; });
        EXPECT_TRUE(Await([&] {
            return compositor.Notifications() == std::vector<Notification>{{p, 60'000, true}, {p, 120'000, true}};
        }));
    }
}

} // namespace
