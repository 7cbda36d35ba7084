// The desktop host's window side without a display: the single-instance lock file, and the
// window calls answering nothing when no X server can be reached.
#include "platform/host/desktop/DesktopHost.h"
#include "platform/host/desktop/DesktopProcesses.h"
#include "platform/host/RuntimeFolder.h"
#include "platform/host/desktop/InstanceLock.h"
#include "tests/platform/host/CategoryLog.h"
#include "tests/support/Eventually.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>


#include <fstream>
#include <functional>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using host::InstanceLock;
using testsupport::ScopedEnv;
using testsupport::ReadFile;
using testsupport::TempDir;

// Another process's hold on the lock, as far as flock can tell: a descriptor of its own.
class ForeignHolder {
public:
    // flock ties a lock to the open file description, not to the process, so this separate open
    // conflicts with an InstanceLock in the same test process just as another program's would.
    // O_TRUNC makes the file hold exactly the given content.
    ForeignHolder(const std::filesystem::path& file, const std::string& content)
    {
        m_fd = open(file.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        // Only a complete write goes on to the lock, so Locked() being true also vouches for the
        // content. LOCK_NB makes a conflict show up as false instead of hanging the test.
        if (m_fd >= 0 && write(m_fd, content.data(), content.size()) == ssize_t(content.size()))
            m_locked = flock(m_fd, LOCK_EX | LOCK_NB) == 0;
    }
    // Closing the descriptor also drops the flock; no explicit unlock is needed.
    ~ForeignHolder()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    bool Locked() const { return m_locked; }

private:
    // -1 means the open failed, and the destructor then has nothing to close.
    int m_fd = -1;
    bool m_locked = false;
};

TEST(InstanceLock, TheFirstCopyHoldsItUntilItGoesAndLaterCopiesReadItsPid)
{
    TempDir dir;
    const auto file = dir.Path() / "tessaly-_0.lock";
    // The real pid is needed here: a number in the file that names no running process is answered
    // with 1, as the table of contents further down shows.
    const pid_t self = getpid();
    {
        InstanceLock first;
        // Acquire answers 0 to the copy that may run as the first, and otherwise the pid read from
        // the file.
        EXPECT_EQ(first.Acquire(file, self), 0u);
        EXPECT_TRUE(first.Held());
        EXPECT_EQ(ReadFile(file), std::to_string(self) + "\n");
        EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

        InstanceLock second;
        // 777 must not reach the file: a copy that is turned away learns the holder's pid and
        // leaves the text as it was.
        EXPECT_EQ(second.Acquire(file, 777), std::uint32_t(self));
        EXPECT_FALSE(second.Held());
        EXPECT_EQ(ReadFile(file), std::to_string(self) + "\n");
    }
    // Both earlier locks are gone by now, so this Acquire succeeds only if the first one's end
    // released the lock.
    InstanceLock next;
    EXPECT_EQ(next.Acquire(file, 99), 0u);
    EXPECT_EQ(ReadFile(file), "99\n");
}

TEST(InstanceLock, ALeftOverFileOfADeadCopyIsTakenOverAndRewritten)
{
    TempDir dir;
    // Longer than the new pid: what is left of it must not stay behind the new one.
    const auto file = dir.Write("tessaly-_0.lock", "1234567890\n");
    // Nobody holds a flock on the file, so its mere existence does not count as a running copy.
    // Written over the old text without truncating, "77\n" would leave "77\n4567890\n".
    InstanceLock lock;
    EXPECT_EQ(lock.Acquire(file, 77), 0u);
    EXPECT_EQ(ReadFile(file), "77\n");
}

// The pid of a process that has ended.
pid_t EndedPid()
{
    // The child leaves through _exit, which skips the exit handlers and the flushing of stdio
    // buffers it inherited from the test program.
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    // Until it is waited for, an ended child stays a zombie whose pid still counts as existing, so
    // the wait is what makes the pid a dead one.
    waitpid(child, nullptr, 0);
    return child;
}

// An answer of 1 means that the lock is held but the file gives no usable pid. It has to differ
// from 0, or the caller would take itself for the first copy.
TEST(InstanceLock, AnUnreadablePidOfTheHolderStillMeansAFirstCopyRuns)
{
    const std::string self = std::to_string(getpid());
    struct Row {
        std::string content;
        std::uint32_t expected;
    };
    // With a pid of 48213 the first row answers 48213, while the cut-short row holds just "4"
    // without a newline and answers 1. 99999999999 does not fit the 32-bit answer, whose largest
    // value is 4294967295.
    const Row rows[] = {
        {self + "\n", std::uint32_t(getpid())},
        {"", 1},                                   // the holder has not written yet
        {std::to_string(EndedPid()) + "\n", 1},    // nor replaced the pid of the copy before it
        {self.substr(0, 1), 1},                    // cut short while it wrote
        {"abc\n", 1},
        {"0\n", 1},
        {"99999999999\n", 1},
        {"-5\n", 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("content \"" + row.content + "\"");
        // A fresh folder per row keeps one row's file and lock away from the next.
        TempDir dir;
        const auto file = dir.Path() / "held.lock";
        ForeignHolder holder(file, row.content);
        // Without the foreign lock Acquire would simply succeed, and the row would say nothing
        // about reading the holder's pid.
        ASSERT_TRUE(holder.Locked());
        InstanceLock lock;
        // The 5 is this copy's own pid, which would appear in the file if the lock were wrongly
        // taken.
        EXPECT_EQ(lock.Acquire(file, 5), row.expected);
        // The losing copy must not truncate or rewrite the file before it knows that it has the
        // lock, or it would wipe the holder's pid.
        EXPECT_EQ(ReadFile(file), row.content);
    }
}

TEST(InstanceLock, ASymlinkAtTheLockNameIsNeverFollowed)
{
    TempDir dir;
    const auto target = dir.Write("precious.txt", "keep me\n");
    // This name is deliberately not created: opening a dangling link with O_CREAT would make its
    // target, which the last check would notice.
    const auto dangling = dir.Path() / "created-by-nobody";
    for (const auto& pointee : {target, dangling}) {
        SCOPED_TRACE(pointee.string());
        const auto file = dir.Path() / "tessaly-_0.lock";
        // This removes the link itself, not what it points to, and does nothing in the first
        // round. The second round needs it because create_symlink fails on an existing name.
        std::filesystem::remove(file);
        std::filesystem::create_symlink(pointee, file);
        InstanceLock lock;
        // The program still starts, as a first copy, and nothing behind the link is touched.
        EXPECT_EQ(lock.Acquire(file, 77), 0u);
        // An answer of 0 therefore does not prove that the lock is held; Held() tells the two
        // cases apart.
        EXPECT_FALSE(lock.Held());
    }
    EXPECT_EQ(ReadFile(target), "keep me\n");
    EXPECT_FALSE(std::filesystem::exists(dangling));
}

TEST(InstanceLock, NamesOneFilePerDisplayWithoutPathCharacters)
{
    struct Row {
        const char* display;
        const char* name;
    };
    // The screen number after the display is dropped, so ":0" and ":0.0" share one lock. Colons,
    // slashes and the remaining dots each become an underscore: "../../" turns into six of them,
    // then "etc", then "_7". A dash stays, and an empty display gives the name without a dash.
    const Row rows[] = {
        {":0", "tessaly-_0.lock"},
        {":0.0", "tessaly-_0.lock"},
        {":1", "tessaly-_1.lock"},
        {"localhost:10.0", "tessaly-localhost_10.lock"},
        {"", "tessaly.lock"},
        {"../../etc:7", "tessaly-______etc_7.lock"},
        {"/tmp/.X11-unix/X0", "tessaly-_tmp__X11-unix_X0.lock"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(InstanceLock::FileName(row.display), row.name) << row.display;
}

// What progman asks of the lock: who holds it now, read from the kernel's list without taking it.
TEST(InstanceLock, TellsItsHolderWithoutTakingIt)
{
    TempDir dir;
    const auto file = dir.Path() / "tessaly-_0.lock";
    EXPECT_EQ(InstanceLock::Holder(file), 0) << "no file: no holder";
    {
        InstanceLock lock;
        ASSERT_EQ(lock.Acquire(file, getpid()), 0u);
        EXPECT_EQ(InstanceLock::Holder(file), getpid());
        // The other file says "1" but nobody has locked it, so the answer of 0 shows that the text
        // in a file does not make a holder.
        EXPECT_EQ(InstanceLock::Holder(dir.Write("other.lock", "1\n")), 0) << "another file's holder is not its";
        // Asking leaves the lock as it was: a second copy still finds the first.
        InstanceLock second;
        EXPECT_EQ(second.Acquire(file, 4242), std::uint32_t(getpid()));
    }
    EXPECT_EQ(InstanceLock::Holder(file), 0) << "the holder let go";
}

// What should become of the folder a row prepares: taken as it is or after tightening, or turned
// down.
enum class Candidate { Used, Refused };

TEST(RuntimeFolder, OnlyAPrivateFolderOfTheUserIsUsed)
{
    const uid_t uid = geteuid();
    struct Row {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
        // The uid passed as the required owner. Giving uid + 1 for a folder the test made itself
        // stands for a foreign folder without needing root to change its owner.
        uid_t owner;
        Candidate expected;
    };
    // Returns a function that makes the folder later, once the row's path is known; mode is
    // captured by value because the outer call has ended by then. The permissions are set in a
    // second step because the umask would trim those given at creation.
    const auto folder = [](std::filesystem::perms mode) {
        return [mode](const std::filesystem::path& path) {
            std::filesystem::create_directory(path);
            std::filesystem::permissions(path, mode);
        };
    };
    using std::filesystem::perms;
    // Read and search bits for others are repaired, here from 0741 to 0700, but a write bit for
    // the group or everyone leads to refusal.
    const Row rows[] = {
        {"absent: made", [](const std::filesystem::path&) {}, uid, Candidate::Used},
        {"ours, 0700", folder(perms::owner_all), uid, Candidate::Used},
        {"ours, readable by others: tightened", folder(perms::owner_all | perms::group_read | perms::others_exec), uid,
         Candidate::Used},
        {"writable by everyone", folder(perms::all), uid, Candidate::Refused},
        {"writable by the group", folder(perms::owner_all | perms::group_write | perms::group_exec), uid,
         Candidate::Refused},
        {"owned by another user", folder(perms::owner_all), uid + 1, Candidate::Refused},
        {"a file", [](const std::filesystem::path& path) { std::ofstream(path) << "x"; }, uid,
         Candidate::Refused},
        {"a link to a private folder",
         [](const std::filesystem::path& path) {
             // The real folder would pass every check by itself, so this row fails purely because
             // the name is a link.
             std::filesystem::create_directory(path.string() + ".real");
             std::filesystem::permissions(path.string() + ".real", perms::owner_all);
             std::filesystem::create_directory_symlink(path.string() + ".real", path);
         },
         uid, Candidate::Refused},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TempDir dir;
        const auto path = dir.Path() / "tessaly-1000";
        row.make(path);
        EXPECT_EQ(host::MakePrivateFolder(path, row.owner), row.expected == Candidate::Used);
        struct stat status {};
        // lstat looks at the name itself, not through a link. The check runs for refused rows too:
        // a refused candidate must still be there afterwards.
        ASSERT_EQ(lstat(path.c_str(), &status), 0);
        if (row.expected == Candidate::Used)
            EXPECT_EQ(status.st_mode & 07777, 0700u);
    }
}

TEST(RuntimeFolder, TheRuntimeDirElseTmpElseAPrivateFolderInTheCache)
{
    TempDir dir;
    const auto runtime = dir.Path() / "run";
    const auto tmp = dir.Path() / "tmp";
    const auto cache = dir.Path() / "cache";
    std::filesystem::create_directory(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    std::filesystem::create_directory(tmp);
    const uid_t uid = geteuid();
    // For uid 1000 the two fallbacks are tessaly-1000 in tmp and tessaly/runtime-1000 in cache,
    // tried in that order.
    const auto shared = tmp / ("tessaly-" + std::to_string(uid));
    const auto own = cache / "tessaly" / ("runtime-" + std::to_string(uid));

    EXPECT_EQ(host::ChooseRuntimeFolder(runtime.c_str(), tmp, cache, uid), runtime);
    EXPECT_FALSE(std::filesystem::exists(shared));
    // The cast gives the list one element type; a bare nullptr beside string literals would not
    // compile here.
    for (const char* unusable : {static_cast<const char*>(nullptr), "", "relative/run", "/nonexistent/run"}) {
        SCOPED_TRACE(unusable ? unusable : "(unset)");
        // The first round makes the shared folder, and the later ones must accept it as it stands.
        EXPECT_EQ(host::ChooseRuntimeFolder(unusable, tmp, cache, uid), shared);
    }
    // The last resort must leave no trace while an earlier candidate serves.
    EXPECT_FALSE(std::filesystem::exists(cache));

    // Someone else made the name in /tmp first: the cache folder serves, and the log says so.
    std::filesystem::permissions(shared, std::filesystem::perms::all);
    {
        const hosttest::CategoryLog log("tessaly.runtime");
        // Neither cache nor the tessaly folder in it exists yet, so the parents have to be made
        // along with the folder itself.
        EXPECT_EQ(host::ChooseRuntimeFolder(nullptr, tmp, cache, uid), own);
        EXPECT_EQ(log.Mentioning(own.string()).size(), 1) << log.Lines().join('\n').toStdString();
    }
    struct stat status {};
    ASSERT_EQ(lstat(own.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0700u);

    // The single-instance lock works there: the guard stays on.
    InstanceLock first;
    InstanceLock second;
    EXPECT_EQ(first.Acquire(own / InstanceLock::FileName(":0"), getpid()), 0u);
    EXPECT_EQ(second.Acquire(own / InstanceLock::FileName(":0"), 4242), std::uint32_t(getpid()));

    // The cache folder is checked the same way; with no cache folder at all there is none.
    std::filesystem::permissions(own, std::filesystem::perms::all);
    // The shared folder is still open to everyone from the step above, so now both fallbacks are
    // refused and no folder is given.
    EXPECT_EQ(host::ChooseRuntimeFolder(nullptr, tmp, cache, uid), std::nullopt);
    EXPECT_EQ(host::ChooseRuntimeFolder(nullptr, tmp, {}, uid), std::nullopt);
}

// The base-directory rules: the runtime folder is the user's own with mode 0700. Anything else
// may hold sockets another user made, so the checked fallback serves instead, and the log says so.
TEST(RuntimeFolder, TheRuntimeDirIsUsedOnlyWhenItIsTheUsersOwnWithMode0700)
{
    using std::filesystem::perms;
    const uid_t uid = geteuid();
    const auto folder = [](perms mode) {
        return [mode](const std::filesystem::path& path) {
            std::filesystem::create_directory(path);
            std::filesystem::permissions(path, mode);
        };
    };
    const struct {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
        uid_t owner;
        Candidate expected;
        // The mode expected after the call. For the link row it is that of the real folder,
        // because the check at the end follows links.
        perms modeAfter;
    } rows[] = {
        {"ours, 0700", folder(perms::owner_all), uid, Candidate::Used, perms::owner_all},
        {"shared, 1777", folder(perms::all | perms::sticky_bit), uid, Candidate::Refused, perms::all | perms::sticky_bit},
        {"readable by others, 0755", folder(perms::owner_all | perms::group_read | perms::group_exec |
                                            perms::others_read | perms::others_exec),
         uid, Candidate::Refused,
         perms::owner_all | perms::group_read | perms::group_exec | perms::others_read | perms::others_exec},
        {"searchable by the group, 0710", folder(perms::owner_all | perms::group_exec), uid, Candidate::Refused,
         perms::owner_all | perms::group_exec},
        {"owned by another user", folder(perms::owner_all), uid + 1, Candidate::Refused, perms::owner_all},
        {"a link to a private folder",
         [](const std::filesystem::path& path) {
             // As a target this folder has the right owner and mode; the link in front of it is
             // what gets it refused.
             std::filesystem::create_directory(path.string() + ".real");
             std::filesystem::permissions(path.string() + ".real", perms::owner_all);
             std::filesystem::create_directory_symlink(path.string() + ".real", path);
         },
         uid, Candidate::Refused, perms::owner_all},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        TempDir dir;
        const auto runtime = dir.Path() / "run";
        const auto tmp = dir.Path() / "tmp";
        std::filesystem::create_directory(tmp);
        row.make(runtime);
        std::optional<std::filesystem::path> chosen;
        {
            const hosttest::CategoryLog log("tessaly.runtime");
            // The row's owner applies to the fallbacks as well, so with uid + 1 those do not pass
            // either; the row just needs the runtime folder not to be chosen.
            chosen = host::ChooseRuntimeFolder(runtime.c_str(), tmp, dir.Path() / "cache", row.owner);
            if (row.expected == Candidate::Used)
                EXPECT_TRUE(log.Lines().isEmpty()) << log.Lines().join('\n').toStdString();
            else
                EXPECT_EQ(log.Mentioning(runtime.string()).size(), 1) << log.Lines().join('\n').toStdString();
        }
        // An empty optional compares unequal to a path, so finding no folder at all counts as
        // refused too.
        EXPECT_EQ(chosen == runtime, row.expected == Candidate::Used);
        // A folder this program did not make keeps its mode.
        EXPECT_EQ(std::filesystem::status(runtime).permissions(), row.modeAfter);
    }
}

TEST(DesktopHostInstances, AProgramItStartsDoesNotKeepTheLockAliveAndEachDisplayHasItsOwn)
{
    TempDir dir;
    std::filesystem::create_directory(dir.Path() / "run");
    ScopedEnv runtime("XDG_RUNTIME_DIR", (dir.Path() / "run").string());
    ScopedEnv display("DISPLAY", ":77");
    // Declared outside the block because the process has to outlive the hosts in it and is ended
    // further down.
    pid_t started = 0;
    {
        host::DesktopHost first;
        ASSERT_EQ(first.Programs().PreviousInstance(), 0u);
        // Asking again must not find this host's own lock and report it as an earlier copy.
        EXPECT_EQ(first.Programs().PreviousInstance(), 0u) << "the first call decides";
        started = first.Programs().StartProcess({"/bin/sleep", "60"}, {}, {});
        ASSERT_GT(started, 0);

        host::DesktopHost second;
        // The earlier instance is reported as the pid of the lock's holder, which is this same
        // process, since both hosts live in it.
        EXPECT_EQ(second.Programs().PreviousInstance(), win::HINSTANCE(getpid()));
        ScopedEnv otherDisplay("DISPLAY", ":78");
        host::DesktopHost onAnotherDisplay;
        // The lock for :77 is still held at this point, so an answer of 0 shows that :78 has one
        // of its own.
        EXPECT_EQ(onAnotherDisplay.Programs().PreviousInstance(), 0u);
    }
    // The started program still runs; had it inherited the lock's descriptor, it would hold it.
    host::DesktopHost next;
    EXPECT_EQ(next.Programs().PreviousInstance(), 0u);
    // The sleep could go on for up to a minute; it is killed and then waited for so that neither a
    // process nor a zombie is left behind.
    kill(started, SIGKILL);
    waitpid(started, nullptr, 0);
}

// A start's setting: its variables put in this program's environment (replacing one of the same
// name), its output and errors added to the file; and the end handlers, called once it has ended.
TEST(DesktopHostProcesses, AStartGetsItsVariablesAndItsOutputFileAndItsEndIsHeard)
{
    TempDir dir;
    ScopedEnv kept("TESSALY_KEPT", "kept");
    ScopedEnv replaced("TESSALY_REPLACED", "old");
    host::DesktopProcesses processes;
    const auto output = dir.Path() / "out.log";
    // The earlier line must survive, which shows that the output is appended and the file is not
    // truncated.
    dir.Write("out.log", "before\n");
    const host::StartSetting setting{{"TESSALY_REPLACED=new", "TESSALY_ADDED=added"}, output};
    // The shell prints an inherited, a replaced and an added variable, then writes to the error
    // stream. The final grep counts the entries for the replaced name: 1 means that the old value
    // is gone and not merely shadowed.
    const int pid = processes.StartProcess(
        {"/bin/sh", "-c", "echo $TESSALY_KEPT $TESSALY_REPLACED $TESSALY_ADDED; echo error >&2; env | grep -c TESSALY_REPLACED"},
        {}, {}, setting);
    ASSERT_GT(pid, 0);
    int ended = 0;
    // The short command may already have ended when the handler is added; either way it has to be
    // called exactly once.
    processes.OnProcessEnd(pid, [&] { ++ended; });
    ASSERT_TRUE(testsupport::Eventually([&] { return !processes.StillRunning(pid); }));
    // Checked right after StillRunning turns false, so the handler must have run by the time the
    // end is visible there.
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(testsupport::ReadFile(output), "before\nkept new added\nerror\n1\n");
    processes.OnProcessEnd(pid, [&] { ++ended; });
    EXPECT_EQ(ended, 2) << "a process that has ended is told at once";
}

TEST(DesktopHostWindows, AnswersNothingWithoutAnXServer)
{
    // The two ways to have no server: no DISPLAY at all, and one that names a display where
    // nothing listens.
    for (const auto& value : {std::optional<std::string>(), std::optional<std::string>(":9999")}) {
        SCOPED_TRACE(value.value_or("DISPLAY unset"));
        ScopedEnv display("DISPLAY", value);
        host::DesktopHost host;
        EXPECT_TRUE(host.Windows().TopLevelWindows().empty());
        EXPECT_EQ(host.Windows().WindowInstance(0x400001), std::nullopt);
        EXPECT_EQ(host.Windows().WindowClassName(0x400001), std::nullopt);
        EXPECT_FALSE(host.Windows().WindowIconic(0x400001));
        EXPECT_FALSE(host.Windows().RestoreWindow(0x400001));
        EXPECT_FALSE(host.Windows().RaiseWindow(0x400001));
        EXPECT_EQ(host.Windows().ActiveWindow(), 0u);
        char module[128] = "untouched";
        EXPECT_EQ(host.Windows().WindowModule(0x400001, module, sizeof module), 0);
        // These two calls give no result to check; the point is that they return normally without
        // a server, the second even with a null window.
        host.Windows().PublishWindow(0x400001, "TApplication", false);
        host.Windows().SetStayOnTop(nullptr, true);
        EXPECT_EQ(host.Windows().NativeWindow(nullptr), 0u);
        // This is the one question here answered with yes, so accepting the hook does not depend
        // on reaching a display.
        EXPECT_TRUE(host.Windows().AcceptsHook(win::WH_JOURNALRECORD));
    }
}

} // namespace
