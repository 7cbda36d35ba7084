// The "don't blank" requests heard over D-Bus, on a private bus: our org.freedesktop.ScreenSaver
// called by two programs' connections (which cookies hold, who may give one back, what a program
// leaving the bus ends), and the desktop's own record asked of a stand-in for GNOME's session
// manager and KDE's power manager.
#include "platform/host/desktop/DesktopInhibitWatch.h"
#include "platform/host/desktop/SaverInhibitEvents.h"
#include "platform/host/desktop/ScreenSaverInhibitService.h"
#include "tests/support/ScopedEnv.h"
#include "tests/app/SessionBus.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVirtualObject>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Counts what the services report; saverActive is the answer a test sets for them to fetch.
class RecordedEvents : public host::SaverInhibitEvents {
public:
    void InhibitChanged() override { ++changes; }
    void UserActivity() override { ++activity; }
    bool SaverActive() override { return saverActive; }

    int changes = 0;
    int activity = 0;
    bool saverActive = false;
};

// A desktop's inhibit record: answers its method with whether the flags asked for are among those
// held, and announces each change with the desktop's signal.
class DesktopRecord : public QDBusVirtualObject {
public:
    DesktopRecord(const char* path, const char* interface, const char* method, const char* signal)
        : m_path(path), m_interface(interface), m_method(method), m_signal(signal)
    {
    }
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        // A call declined here is answered by QtDBus itself with an error.
        if (message.interface() != m_interface || message.member() != m_method)
            return false;
        // One shared bit is enough. With 12 held (8 and 4), a question for 8 gives true; with only
        // 4 held it gives false. A call without an argument counts as 0 and gives false.
        connection.send(message.createReply((message.arguments().value(0).toUInt() & held) != 0));
        return true;
    }
    void Hold(uint flags, QDBusConnection connection)
    {
        // Set before the signal goes out: the signal carries no flags, so a listener has to ask
        // again and must then find the new ones.
        held = flags;
        connection.send(QDBusMessage::createSignal(m_path, m_interface, m_signal));
    }

    uint held = 0;

private:
    QString m_path, m_interface, m_method, m_signal;
};

class SaverBusRequestsTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!testsupport::FindProgram("dbus-daemon"))
            GTEST_SKIP() << "dbus-daemon is not installed";
        ASSERT_TRUE(m_bus.Ready()) << testsupport::ReadFile(m_dir.Path() / "bus.log");
    }

    void TearDown() override
    {
        // Qt keeps named connections for the whole process, and each test has a new bus, so a name
        // left open would lead the next test to the old one.
        for (const char* name : {"service", "other-service", "a", "b", "desktop"})
            QDBusConnection::disconnectFromBus(name);
    }

    // Returns the connection already open under this name, or opens a new one. Calls with the same
    // name therefore come from the same program as the bus sees it, until that name is
    // disconnected.
    QDBusConnection Connect(const char* name) { return QDBusConnection::connectToBus(QString::fromStdString(m_bus.Address()), name); }

    // A call from a program's connection, answered by the service on this process's event loop.
    // Connections are named and never kept, so that one is closed when it leaves the bus.
    QDBusMessage Call(const char* from, const char* method, const QVariantList& args = {}, const char* path = "/ScreenSaver")
    {
        QDBusMessage call = QDBusMessage::createMethodCall("org.freedesktop.ScreenSaver", path, "org.freedesktop.ScreenSaver", method);
        call.setArguments(args);
        // Sent without blocking, because the service answers on this same thread: a blocking call
        // would keep it from ever running. The loop also ends when the call fails, and the reply
        // is then an error.
        QDBusPendingCall pending = Connect(from).asyncCall(call);
        while (!pending.isFinished())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return pending.reply();
    }

    uint Inhibit(const char* from)
    {
        // Asks on the long path, while UnInhibit in these tests goes to /ScreenSaver, so a cookie
        // given on one path has to be good on the other. A result of 0 stands for a failed call.
        const QDBusMessage reply = Call(from, "Inhibit", {"a film", "playing"}, "/org/freedesktop/ScreenSaver");
        return reply.type() == QDBusMessage::ReplyMessage ? reply.arguments().value(0).toUInt() : 0;
    }

    // Runs the event loop until the condition holds, at most five seconds.
    template <typename Condition>
    bool Await(Condition condition)
    {
        QElapsedTimer clock;
        clock.start();
        while (!condition() && clock.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // Asked once more, since the last round of events may have made it true just as the time
        // ran out.
        return condition();
    }

    // QCoreApplication keeps a reference to argc and uses argv for as long as it lives, so both
    // are members declared ahead of it. In the same way m_dir comes before m_bus, which has its
    // log there and is destroyed first.
    int m_argc = 1;
    char m_name[24] = "inhibit-service-test";
    char* m_argv[2] = {m_name, nullptr};
    QCoreApplication m_application{m_argc, m_argv};
    testsupport::TempDir m_dir;
    apptest::SessionBus m_bus{m_dir.Path(), testsupport::CurrentEnvironment(), m_dir.Path() / "bus.log"};
    RecordedEvents m_events;
};

TEST_F(SaverBusRequestsTest, ACookieHoldsUntilItsOwnProgramGivesItBackOrLeavesTheBus)
{
    host::ScreenSaverInhibitService service(Connect("service"), m_events);
    ASSERT_TRUE(service.Owned());
    const uint first = Inhibit("a");
    ASSERT_NE(first, 0u);
    EXPECT_TRUE(service.Inhibited());
    EXPECT_EQ(m_events.changes, 1);
    const uint second = Inhibit("a");
    EXPECT_NE(second, first);
    EXPECT_EQ(m_events.changes, 1) << "a second request changes nothing the service decides on";

    Call("b", "UnInhibit", {first});
    EXPECT_TRUE(service.Inhibited()) << "another program gave back a cookie that is not its own";
    Call("a", "UnInhibit", {first});
    EXPECT_TRUE(service.Inhibited()) << "the second cookie still holds";
    EXPECT_EQ(m_events.changes, 1);

    // Taken while the second cookie of "a" still holds, so the service stays inhibited without a
    // break when "a" leaves, and the count stays at 1.
    const uint others = Inhibit("b");
    // The unique name has to be read now: once "a" is disconnected, Connect("a") would open a new
    // connection with another name.
    const QString a = Connect("a").baseService();
    QDBusConnection::disconnectFromBus("a");
    // Gone from the bus, and the bus's word of it handled by the service.
    ASSERT_TRUE(Await([&] { return !Connect("b").interface()->isServiceRegistered(a).value(); }));
    // The answer does not matter. The bus sent its notice of the departure to the service before
    // this call, so once the call is answered the notice has been handled too.
    Call("b", "GetActive");
    EXPECT_TRUE(service.Inhibited()) << "the program that stayed lost its cookie";
    Call("b", "UnInhibit", {others});
    EXPECT_FALSE(service.Inhibited()) << "the cookie of the program that left still holds";
    // The count follows turns of Inhibited(), not requests: 1 at the first cookie, 2 now that the
    // last one is back.
    EXPECT_EQ(m_events.changes, 2);

    Inhibit("b");
    QDBusConnection::disconnectFromBus("b");
    EXPECT_TRUE(Await([&] { return !service.Inhibited(); })) << "a program that left the bus still holds its cookie";
    // The new cookie of "b" made it 3, and its leaving the bus 4.
    EXPECT_EQ(m_events.changes, 4);
}

TEST_F(SaverBusRequestsTest, TellsWhetherTheSaverRunsAndPassesOnReportedActivity)
{
    host::ScreenSaverInhibitService service(Connect("service"), m_events);
    ASSERT_TRUE(service.Owned());
    for (const bool running : {false, true}) {
        // Changed while the service lives, so the answer has to be fetched at each call.
        m_events.saverActive = running;
        EXPECT_EQ(Call("a", "GetActive").arguments().value(0).toBool(), running);
    }
    Call("a", "SimulateUserActivity");
    EXPECT_EQ(m_events.activity, 1);
    EXPECT_EQ(m_events.changes, 0);
}

TEST_F(SaverBusRequestsTest, TheNameStaysWithTheProgramThatOwnsIt)
{
    host::ScreenSaverInhibitService first(Connect("service"), m_events);
    RecordedEvents otherEvents;
    // To the bus it is a connection that owns a name, so the rival needs one of its own to count
    // as another program.
    host::ScreenSaverInhibitService second(Connect("other-service"), otherEvents);
    EXPECT_TRUE(first.Owned());
    EXPECT_FALSE(second.Owned());
    EXPECT_NE(Inhibit("a"), 0u);
    EXPECT_TRUE(first.Inhibited());
    EXPECT_FALSE(second.Inhibited());
}

TEST_F(SaverBusRequestsTest, TheDesktopsOwnRecordIsAskedAgainAtEachChangeItAnnounces)
{
    const struct {
        const char* desktops; // XDG_CURRENT_DESKTOP
        const char* service;
        const char* path;
        const char* interface;
        const char* method;
        const char* signal;
        uint idle;  // what keeps the screen on
        uint other; // a request of another kind
    } cases[] = {
        {"ubuntu:GNOME", "org.gnome.SessionManager", "/org/gnome/SessionManager", "org.gnome.SessionManager", "IsInhibited",
         "InhibitorAdded", 8, 4},
        {"KDE", "org.kde.Solid.PowerManagement.PolicyAgent", "/org/kde/Solid/PowerManagement/PolicyAgent",
         "org.kde.Solid.PowerManagement.PolicyAgent", "HasInhibition", "InhibitionsChanged", 4, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.desktops);
        QDBusConnection desktop = Connect("desktop");
        DesktopRecord record(c.path, c.interface, c.method, c.signal);
        // A request of another kind holds throughout; it never keeps the screen on.
        record.held = c.other;
        // The object and the name are in place before the watch is made, so that it finds the
        // record from the start.
        ASSERT_TRUE(desktop.registerVirtualObject(c.path, &record));
        ASSERT_TRUE(desktop.registerService(c.service));
        const testsupport::ScopedEnv current("XDG_CURRENT_DESKTOP", c.desktops);
        // The recorder is shared by both desktops, so its count starts again for each.
        m_events.changes = 0;
        const auto watch = host::DesktopInhibitWatch::ForSession(Connect("service"), m_events);
        ASSERT_TRUE(watch);

        // For GNOME the flags go from 4 to 12 and back to 4. The 4 held throughout must count for
        // nothing, leaving one change for each turn of the 8.
        record.Hold(c.idle | c.other, desktop);
        EXPECT_TRUE(Await([&] { return watch->Inhibited(); })) << "the desktop's request not to go idle";
        EXPECT_EQ(m_events.changes, 1);
        record.Hold(c.other, desktop);
        EXPECT_TRUE(Await([&] { return !watch->Inhibited(); })) << "the request's end, the other kind held";
        EXPECT_EQ(m_events.changes, 2);

        // The connection stays open for the next desktop while `record` ends with this turn, so
        // both registrations are taken back.
        desktop.unregisterService(c.service);
        desktop.unregisterObject(c.path);
    }
    const testsupport::ScopedEnv other("XDG_CURRENT_DESKTOP", "XFCE");
    // A desktop with neither kind of record gets no watch, so callers must be ready for null.
    EXPECT_EQ(host::DesktopInhibitWatch::ForSession(Connect("service"), m_events), nullptr);
}

} // namespace
