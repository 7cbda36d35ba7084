// Which way the saver service measures idle time in each kind of session, and what it falls back
// on when the better way is not there.
#include "platform/host/desktop/IdleSourceChoice.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using host::IdleSource;

// Stands in for the real ways of measuring idle time. Usable() is the one answer the cases vary;
// the idle time it gives is always nullopt and a watcher handed to it is dropped.
class FakeIdleTime : public host::IdleTime {
public:
    FakeIdleTime(IdleSource source, bool usable) : source(source), m_usable(usable) {}
    bool Usable() const override { return m_usable; }
    void Watch(std::uint64_t, std::function<void()>) override {}
    std::optional<std::uint64_t> IdleMs() override { return std::nullopt; }
    void HoldOwnBlanking(bool) override {}
    const char* Name() const override { return "fake"; }

    const IdleSource source;

private:
    bool m_usable;
};

TEST(IdleSourceChoice, TakesTheSessionsBestWayThatWorksAndTheXExtensionOtherwise)
{
    using enum IdleSource;
    // `tried` is the exact order in which sources are asked for, and `chosen` is in each case the
    // last of them: the search stops at the first usable one, or at the X extension when none is.
    const struct {
        const char* name;
        bool wayland;
        const char* desktop;
        std::set<IdleSource> usable;
        std::vector<IdleSource> tried;
        IdleSource chosen;
    } cases[] = {
        {"GNOME on Wayland", true, "ubuntu:GNOME", {MutterMonitor, WaylandProtocol, X11Extension}, {MutterMonitor}, MutterMonitor},
        {"GNOME on Wayland, no monitor on the bus", true, "GNOME", {WaylandProtocol, X11Extension},
         {MutterMonitor, WaylandProtocol}, WaylandProtocol},
        {"GNOME on X11", false, "GNOME", {MutterMonitor, X11Extension}, {MutterMonitor}, MutterMonitor},
        {"GNOME on X11, no monitor", false, "GNOME", {X11Extension}, {MutterMonitor, X11Extension}, X11Extension},
        {"KDE on Wayland", true, "KDE", {MutterMonitor, WaylandProtocol, X11Extension}, {WaylandProtocol}, WaylandProtocol},
        {"sway", true, "sway", {WaylandProtocol, X11Extension}, {WaylandProtocol}, WaylandProtocol},
        {"a compositor without an idle protocol", true, "", {X11Extension}, {WaylandProtocol, X11Extension}, X11Extension},
        {"X11 with a window manager", false, "", {MutterMonitor, WaylandProtocol, X11Extension}, {X11Extension}, X11Extension},
        {"nothing works", true, "GNOME", {}, {MutterMonitor, WaylandProtocol, X11Extension}, X11Extension},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<IdleSource> tried;
        // Each source is noted before its object is made, so `tried` also holds the ones turned
        // down. With GNOME on Wayland and no monitor, MutterMonitor is made unusable,
        // WaylandProtocol is made usable, and X11Extension is never asked for.
        const auto idle = host::IdleSourceChoice::Choose(host::DesktopSession::From(c.wayland, c.desktop), [&](IdleSource source) {
            tried.push_back(source);
            return std::make_unique<FakeIdleTime>(source, c.usable.contains(source));
        });
        EXPECT_EQ(tried, c.tried);
        ASSERT_NE(idle, nullptr);
        // The cast holds because the factory above makes nothing but FakeIdleTime.
        EXPECT_EQ(static_cast<const FakeIdleTime&>(*idle).source, c.chosen);
        // In the "nothing works" case the caller still gets an object, the X extension's, whose
        // Usable() is false.
        EXPECT_EQ(idle->Usable(), c.usable.contains(c.chosen));
    }
}

} // namespace
