#include "platform/host/desktop/DesktopHost.h"

#include "platform/LogCategories.h"
#include "platform/host/desktop/DesktopEntryLauncher.h"
#include "platform/host/desktop/TerminationWatch.h"
#include "platform/host/desktop/XScreenProbe.h"
#include "platform/vcl/TMessageForm.h"

#include <QApplication>
#include <QScreen>
#include <QStringDecoder>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <spawn.h>
#include <unistd.h>
#include <sys/wait.h>
#include <ctime>

namespace host {

namespace {

constexpr win::DWORD kWindows310 = 0x0A03;
constexpr ScreenSize kFallbackScreen{640, 480};

ScreenSize CurrentScreenSize()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            return {screen->geometry().width(), screen->geometry().height()};
    }
    return XScreenProbe::DefaultScreenSize().value_or(kFallbackScreen);
}

// Text from Windows-era files may be in a single-byte code page; such bytes are shown as Latin-1
// rather than as replacement characters.
QString ToQString(const std::string& text)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = utf8.decode(QByteArrayView(text.data(), qsizetype(text.size())));
    if (utf8.hasError())
        return QString::fromLatin1(text.data(), qsizetype(text.size()));
    return decoded;
}

} // namespace

win::DWORD DesktopHost::Version() { return kWindows310; }

int DesktopHost::ScreenWidth() { return CurrentScreenSize().width; }

int DesktopHost::ScreenHeight() { return CurrentScreenSize().height; }

win::SYSTEMTIME DesktopHost::LocalTime()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    // localtime_r reads the zone only once by itself; tzset picks up a zone changed since. Once a
    // minute is soon enough for a clock of minutes, and spares the bar's tick a file look-up.
    timespec monotonic{};
    clock_gettime(CLOCK_MONOTONIC, &monotonic);
    if (!m_zoneCheckedAt || monotonic.tv_sec - *m_zoneCheckedAt >= 60) {
        tzset();
        m_zoneCheckedAt = monotonic.tv_sec;
    }
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    win::SYSTEMTIME time;
    time.wYear = win::WORD(local.tm_year + 1900);
    time.wMonth = win::WORD(local.tm_mon + 1);
    time.wDayOfWeek = win::WORD(local.tm_wday);
    time.wDay = win::WORD(local.tm_mday);
    time.wHour = win::WORD(local.tm_hour);
    time.wMinute = win::WORD(local.tm_min);
    // A leap second (tm_sec 60) is shown as the last second of its minute.
    time.wSecond = win::WORD(local.tm_sec > 59 ? 59 : local.tm_sec);
    time.wMilliseconds = win::WORD(now.tv_nsec / 1000000);
    return time;
}

win::DWORD DesktopHost::TickCount()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Unsigned arithmetic wraps at 2^32 as the Windows tick count does.
    return win::DWORD(std::uint64_t(now.tv_sec) * 1000u + std::uint64_t(now.tv_nsec) / 1000000u);
}

void DesktopHost::ShowMessageBox(BoxKind kind, const std::string& caption, const std::string& text)
{
    // Widgets need a QApplication; without one the message goes to stderr so it is not lost.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
        return;
    }
    vcl::TMessageForm box(kind, ToQString(caption).toStdString(), ToQString(text).toStdString());
    box.Execute(QApplication::activeWindow());
}

int DesktopHost::StartProcess(const std::vector<std::string>& argv, const std::filesystem::path& directory,
                              const std::filesystem::path& module)
{
    if (argv.empty()) {
        qCWarning(lcProcess) << "cannot start a program of no name";
        errno = EINVAL;
        return 0;
    }
    // Children of earlier starts that have ended are collected here, so none stays a zombie for long.
    std::erase_if(m_children, [this](pid_t child) {
        const bool ended = waitpid(child, nullptr, WNOHANG) != 0;
        if (ended)
            m_startedPrograms.erase(child);
        return ended;
    });

    std::vector<char*> args;
    for (const auto& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!directory.empty())
        posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // A started program lives on its own: it keeps running when this program ends.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    pid_t child = 0;
    const int failed = posix_spawn(&child, args[0], &actions, &attributes, args.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (failed) {
        qCWarning(lcProcess) << "cannot start" << argv[0].c_str() << "in" << directory.c_str() << ":" << std::strerror(failed);
        errno = failed;
        return 0;
    }
    m_children.push_back(child);
    // The child changes to its folder before exec, so a relative program path starts there.
    std::error_code error;
    const std::filesystem::path program = std::filesystem::absolute(directory / argv[0], error);
    if (!module.empty())
        m_startedPrograms[child] = module;
    else
        m_startedPrograms[child] = error ? std::filesystem::path(argv[0]) : program.lexically_normal();
    return int(child);
}

bool DesktopHost::LaunchDesktopEntry(const std::filesystem::path& entry, const std::vector<std::string>& arguments)
{
    return DesktopEntryLauncher::Launch(entry, arguments);
}

void DesktopHost::OnEndRequest(std::function<void()> handler)
{
    m_termination.reset();
    if (handler)
        m_termination = std::make_unique<TerminationWatch>(std::move(handler));
}

} // namespace host
