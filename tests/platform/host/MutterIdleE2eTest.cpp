// GNOME's idle monitor as the saver service's idle time: a headless mutter of the test's own on
// a private session bus, and the user's keys through mutter's remote-desktop interface, which
// makes them the compositor's own input.
#include "platform/host/desktop/MutterIdleTime.h"
#include "tests/app/SessionBus.h"
#include "tests/platform/host/AwaitEvents.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QElapsedTimer>

#include <memory>

#include <signal.h>
#include <sys/wait.h>

namespace {

using hosttest::AwaitEvents;
using testsupport::FindProgram;

// One string serves as both the bus name and the interface name of the calls below.
const QString kRemoteDesktop = QStringLiteral("org.gnome.Mutter.RemoteDesktop");
const QString kService = QStringLiteral("org.gnome.Mutter.IdleMonitor");
constexpr std::uint32_t kKeysymA = 0x61;

// SetUp builds a chain in which each link needs the one before: the bus, mutter on it, the test's
// connection, and a started remote-desktop session to press keys through. The idle time under test
// shares that connection.
class MutterIdleE2e : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!FindProgram("mutter") || !FindProgram("dbus-daemon"))
            GTEST_SKIP() << "mutter or dbus-daemon is not installed";
        const auto runtime = m_dir.Path() / "run";
        std::filesystem::create_directories(runtime);
        // The XDG rules want the runtime folder open to its owner alone.
        std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
        const std::vector<std::string> environment{"PATH=/usr/bin:/bin", "HOME=" + m_dir.Path().string(),
                                                   "XDG_RUNTIME_DIR=" + runtime.string()};
        m_bus = std::make_unique<apptest::SessionBus>(m_dir.Path(), environment, m_dir.Path() / "bus.log");
        ASSERT_TRUE(m_bus->Ready()) << testsupport::ReadFile(m_dir.Path() / "bus.log");
        m_mutterEnvironment = environment;
        // The address is known only once the bus is up, so mutter's environment is the bus's with
        // this added. It is kept in a member because a restarted mutter needs the same one.
        m_mutterEnvironment.push_back("DBUS_SESSION_BUS_ADDRESS=" + m_bus->Address());
        StartMutter();
        m_connection = QDBusConnection::connectToBus(QString::fromStdString(m_bus->Address()), "mutter-idle-test");
        ASSERT_TRUE(m_connection.isConnected());
        ASSERT_TRUE(AwaitEvents([&] { return m_connection.interface()->isServiceRegistered(kRemoteDesktop).value(); }, 20000))
            << testsupport::ReadFile(m_dir.Path() / "mutter.log");
        // A remote-desktop session lives as long as the connection that made it.
        const QDBusMessage made = m_connection.call(QDBusMessage::createMethodCall(
            kRemoteDesktop, "/org/gnome/Mutter/RemoteDesktop", kRemoteDesktop, "CreateSession"));
        ASSERT_EQ(made.type(), QDBusMessage::ReplyMessage) << made.errorMessage().toStdString();
        m_session = made.arguments().front().value<QDBusObjectPath>().path();
        ASSERT_EQ(SessionCall("Start", {}).type(), QDBusMessage::ReplyMessage);
    }

    void TearDown() override
    {
        // Qt keeps connections by name, and connectToBus with a name still open returns the old
        // connection. Without this the next test would be handed one to a bus that is gone.
        // TearDown also runs after a skipped SetUp, when m_bus is still null.
        QDBusConnection::disconnectFromBus("mutter-idle-test");
        m_bus.reset();
    }

    void StartMutter()
    {
        m_mutter = m_bus->Start(*FindProgram("mutter"), {"--headless", "--wayland", "--no-x11", "--virtual-monitor", "800x600"},
                                m_mutterEnvironment, m_dir.Path() / "mutter.log");
    }

    QDBusMessage SessionCall(const char* method, const QList<QVariant>& args)
    {
        QDBusMessage call = QDBusMessage::createMethodCall(kRemoteDesktop, m_session, kRemoteDesktop + ".Session", method);
        call.setArguments(args);
        return m_connection.call(call);
    }

    void PressKey()
    {
        // Press, then release. A failed assertion here leaves only this method; the test is marked
        // as failed but its body goes on.
        for (const bool pressed : {true, false})
            ASSERT_EQ(SessionCall("NotifyKeyboardKeysym", {QVariant::fromValue(kKeysymA), pressed}).type(),
                      QDBusMessage::ReplyMessage);
    }

    testsupport::TempDir m_dir;
    std::unique_ptr<apptest::SessionBus> m_bus;
    std::vector<std::string> m_mutterEnvironment;
    pid_t m_mutter = -1;
    // QDBusConnection has no default constructor, so this is a placeholder until SetUp assigns the
    // real connection.
    QDBusConnection m_connection{QString()};
    QString m_session;
};

TEST_F(MutterIdleE2e, TellsEachIdlePeriodAndEachReturnAndCountsTheNewDelayOnceItChanges)
{
    host::MutterIdleTime idle(m_connection);
    ASSERT_TRUE(idle.Usable());
    int changes = 0;
    // The one callback tells both turns, so the count gives the state: odd means idle, even means
    // the user is back.
    idle.Watch(1500, [&] { ++changes; });

    // Keys every 300 ms for twice the delay: never idle.
    QElapsedTimer sinceKey;
    // Ten waits of 300 ms make 3000 ms, while no single gap comes near the 1500 ms delay.
    for (int key = 0; key < 10; ++key) {
        PressKey();
        sinceKey.start();
        EXPECT_FALSE(AwaitEvents([&] { return changes > 0; }, 300)) << "idle while typing";
    }
    EXPECT_EQ(idle.IdleMs(), std::nullopt);

    // Each idle period is told, and each return after it: the return's watch is made anew each time.
    for (int period = 1; period <= 2; ++period) {
        // Period 1 takes the count to 1 and then 2, period 2 to 3 and then 4.
        SCOPED_TRACE(period);
        ASSERT_TRUE(AwaitEvents([&] { return changes == 2 * period - 1; }, 10000)) << "no idle period told";
        // The test's clock starts after the key's calls have returned, a little later than
        // mutter's own count, hence 100 ms of slack under the 1500 ms delay.
        EXPECT_GE(sinceKey.elapsed(), 1400);
        EXPECT_GE(idle.IdleMs().value_or(0), 1500u);
        PressKey();
        sinceKey.start();
        ASSERT_TRUE(AwaitEvents([&] { return changes == 2 * period; }, 5000)) << "the return was not told";
        EXPECT_EQ(idle.IdleMs(), std::nullopt);
    }

    // A longer delay replaces the watch: nothing at the old delay, told at the new one.
    idle.Watch(3000, [&] { ++changes; });
    // The count stands at 4 here, so the next idle period makes it 5. A leftover 1500 ms watch
    // would bring it there too early, which the elapsed time below would show.
    PressKey();
    sinceKey.start();
    ASSERT_TRUE(AwaitEvents([&] { return changes == 5; }, 10000)) << "no idle period told at the new delay";
    EXPECT_GE(sinceKey.elapsed(), 2900) << "told at the old delay";
}

TEST_F(MutterIdleE2e, WatchesAgainWhenTheCompositorIsRestarted)
{
    host::MutterIdleTime idle(m_connection);
    ASSERT_TRUE(idle.Usable());
    int changes = 0;
    idle.Watch(1500, [&] { ++changes; });
    PressKey();
    ASSERT_TRUE(AwaitEvents([&] { return changes == 1; }, 10000)) << "no idle period told";

    // A new compositor owns the name; its idle time counts from its start.
    kill(m_mutter, SIGTERM);
    // Blocks until the old compositor has ended, so that two never run side by side.
    waitpid(m_mutter, nullptr, 0);
    const auto registered = [&] { return m_connection.interface()->isServiceRegistered(kService).value(); };
    // The name has to be seen gone first; otherwise the wait for the new owner could be met by the
    // old one.
    ASSERT_TRUE(AwaitEvents([&] { return !registered(); }, 10000));
    StartMutter();
    ASSERT_TRUE(AwaitEvents(registered, 20000)) << testsupport::ReadFile(m_dir.Path() / "mutter.log");
    // No key is pressed after the restart, so the second change has to be the new compositor's
    // idle period. Had the loss of the old one been told as a return, the count would reach 2
    // before the 1500 ms that the next line asks for.
    ASSERT_TRUE(AwaitEvents([&] { return changes == 2; }, 10000)) << "the new compositor was given no watch";
    EXPECT_GE(idle.IdleMs().value_or(0), 1500u);
}

TEST(MutterIdleTime, IsNotUsableWithoutTheMonitorOnTheBus)
{
    if (!FindProgram("dbus-daemon"))
        GTEST_SKIP() << "dbus-daemon is not installed";
    const testsupport::TempDir dir;
    apptest::SessionBus empty(dir.Path(), {"PATH=/usr/bin:/bin"}, dir.Path() / "bus.log");
    ASSERT_TRUE(empty.Ready());
    // A name of its own keeps this connection apart from the fixture's, which leads to a different
    // bus.
    QDBusConnection connection = QDBusConnection::connectToBus(QString::fromStdString(empty.Address()), "empty-bus");
    EXPECT_FALSE(host::MutterIdleTime(connection).Usable());
    QDBusConnection::disconnectFromBus("empty-bus");
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Qt's D-Bus calls and the waits on events need an application object. It is made after
    // GoogleTest has taken its own flags out of argv, and lives until the tests have run.
    QCoreApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
