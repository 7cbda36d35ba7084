// A program that asks the desktop not to blank, for the saver tests. It writes "held" on its
// standard output once its request holds; SIGUSR1 ends the request the proper way (it writes
// "ended" then and stays); any other end leaves the request to be cleaned up by others.
//   inhibit   org.freedesktop.ScreenSaver.Inhibit on the session bus (waits for the name's owner)
//   suspend   XScreenSaverSuspend on $DISPLAY
//   login1    a stand-in org.freedesktop.login1 on the session bus whose BlockInhibited holds
//             "sleep:idle" until SIGUSR1, with logind's PropertiesChanged signal at the change
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QSocketNotifier>
#include <QThread>

#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <functional>

namespace {

constexpr const char* kManager = "org.freedesktop.login1.Manager";

// logind's manager object, as far as its BlockInhibited property goes.
class Login1 : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (message.interface() != "org.freedesktop.DBus.Properties")
            return false;
        const QVariantMap all{{"BlockInhibited", blockInhibited}};
        if (message.member() == "Get" && message.arguments().value(1).toString() == "BlockInhibited")
            connection.send(message.createReply(QVariant::fromValue(QDBusVariant(blockInhibited))));
        else if (message.member() == "GetAll")
            connection.send(message.createReply(all));
        else
            connection.send(message.createErrorReply(QDBusError::InvalidArgs, "no such property"));
        return true;
    }

    void Change(const QString& value)
    {
        blockInhibited = value;
        QDBusMessage signal = QDBusMessage::createSignal("/org/freedesktop/login1", "org.freedesktop.DBus.Properties",
                                                         "PropertiesChanged");
        signal << QString(kManager) << QVariantMap{{"BlockInhibited", value}} << QStringList();
        QDBusConnection::sessionBus().send(signal);
    }

    QString blockInhibited = "sleep:idle";
};

void Say(const char* line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

int Fail(const char* why)
{
    std::fprintf(stderr, "saver_request_helper: %s\n", why);
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return Fail("usage: saver_request_helper inhibit|suspend|login1");
    const std::string mode = argv[1];
    // SIGUSR1 is read from a descriptor, in the event loop; blocked before Qt starts its threads.
    sigset_t usr1;
    sigemptyset(&usr1);
    sigaddset(&usr1, SIGUSR1);
    sigprocmask(SIG_BLOCK, &usr1, nullptr);
    const int usr1Fd = signalfd(-1, &usr1, SFD_CLOEXEC);
    QCoreApplication application(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();

    std::function<void()> end;
    Display* display = nullptr;
    Login1 login1;
    if (mode == "inhibit") {
        QDBusInterface saver("org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver", bus);
        // The service takes the name a little after it starts.
        for (int i = 0; i < 200 && !bus.interface()->isServiceRegistered("org.freedesktop.ScreenSaver").value(); ++i)
            QThread::msleep(100);
        const QDBusReply<uint> cookie = saver.call("Inhibit", "saver_request_helper", "a test plays a film");
        if (!cookie.isValid())
            return Fail(qPrintable(cookie.error().message()));
        end = [&bus, value = cookie.value()] {
            QDBusInterface saver("org.freedesktop.ScreenSaver", "/ScreenSaver", "org.freedesktop.ScreenSaver", bus);
            saver.call("UnInhibit", value);
        };
    } else if (mode == "suspend") {
        display = XOpenDisplay(nullptr);
        if (!display)
            return Fail("no display");
        XScreenSaverSuspend(display, True);
        XSync(display, False);
        end = [display] {
            XScreenSaverSuspend(display, False);
            XSync(display, False);
        };
    } else if (mode == "login1") {
        if (!bus.registerVirtualObject("/org/freedesktop/login1", &login1) || !bus.registerService("org.freedesktop.login1"))
            return Fail("cannot serve org.freedesktop.login1");
        end = [&login1] { login1.Change("sleep"); };
    } else {
        return Fail("unknown mode");
    }
    Say("held");

    QSocketNotifier notifier(usr1Fd, QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, [&] {
        signalfd_siginfo info{};
        if (read(usr1Fd, &info, sizeof info) == sizeof info && end) {
            end();
            end = nullptr;
            Say("ended");
        }
    });
    return application.exec();
}
