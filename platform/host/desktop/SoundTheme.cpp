#include "platform/host/desktop/SoundTheme.h"

#include "platform/LogCategories.h"
#include "platform/context/PlatformContext.h"
#include "platform/dos/DosNamespace.h"
#include "platform/host/HostEvents.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace host {

namespace {

namespace fs = std::filesystem;

struct ThemeSound {
    const char* event;
    const char* name;
};

// The system events and the freedesktop sound names that stand for them.
constexpr ThemeSound kSounds[] = {
    {"SystemAsterisk", "dialog-information"}, {"SystemExclamation", "dialog-warning"},
    {"SystemHand", "dialog-error"},           {"SystemQuestion", "dialog-question"},
    {"SystemDefault", "bell"},                {"SystemStart", "desktop-login"},
    {"SystemExit", "desktop-logout"},
};

constexpr const char* kIndex = "[Sound Theme]\n"
                               "Name=Tessaly\n"
                               "Comment=The system sounds chosen in Tessaly\n"
                               "Directories=stereo\n"
                               "\n"
                               "[stereo]\n"
                               "OutputProfile=stereo\n";

// The host file of the event's wave; nothing when WIN.INI names none or it is no file.
std::optional<fs::path> WaveOf(HostEvents& layer, const char* event)
{
    const std::string wave = layer.EventSoundWave(event);
    if (wave.empty())
        return std::nullopt;
    const auto file = platform::PlatformContext::Current().Dos().ToHost(wave);
    std::error_code error;
    if (!file || !fs::is_regular_file(*file, error))
        return std::nullopt;
    return fs::absolute(*file, error);
}

// The folder, made with mkdir when absent and opened without following a link; its descriptor
// when it is a real folder of this user, else -1 with the reason logged.
int OpenOwnFolder(int parent, const fs::path& folder)
{
    const std::string name = folder.filename().string();
    if (mkdirat(parent, name.c_str(), 0755) != 0 && errno != EEXIST) {
        qCWarning(lcSound) << "sound theme: cannot make" << folder.c_str() << ":" << std::strerror(errno);
        return -1;
    }
    const int fd = openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat status {};
    if (fd < 0 || fstat(fd, &status) != 0 || status.st_uid != geteuid()) {
        qCWarning(lcSound) << "sound theme:" << folder.c_str() << "is not a real folder of this user: no theme written";
        if (fd >= 0)
            close(fd);
        return -1;
    }
    return fd;
}

// Through a temporary file of its own and a rename, so that a desktop reading it never sees half
// of it; O_EXCL|O_NOFOLLOW, so that nothing planted at the temporary name is written through.
bool WriteIndex(int folder, const fs::path& shown)
{
    const std::string temporary = ".index.theme." + std::to_string(getpid());
    const int fd = openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        qCWarning(lcSound) << "sound theme: cannot make" << (shown / temporary).c_str() << ":" << std::strerror(errno);
        return false;
    }
    std::string_view rest(kIndex);
    while (!rest.empty()) {
        const ssize_t wrote = write(fd, rest.data(), rest.size());
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            break;
        rest.remove_prefix(std::size_t(wrote));
    }
    const bool written = close(fd) == 0 && rest.empty() && renameat(folder, temporary.c_str(), folder, "index.theme") == 0;
    if (!written) {
        qCWarning(lcSound) << "sound theme: cannot write" << (shown / "index.theme").c_str() << ":" << std::strerror(errno);
        unlinkat(folder, temporary.c_str(), 0);
    }
    return written;
}

std::string LinkTarget(int folder, const std::string& name)
{
    char target[PATH_MAX];
    const ssize_t length = readlinkat(folder, name.c_str(), target, sizeof target);
    return length > 0 ? std::string(target, std::size_t(length)) : std::string();
}

// The link points at the wave, or is gone when there is none. Only a link at the name is the
// theme's: anything else there was put by someone else and is left alone.
void Link(int stereo, const std::string& name, const std::optional<fs::path>& wave, const fs::path& shown)
{
    struct stat status {};
    if (fstatat(stereo, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT && wave && symlinkat(wave->c_str(), stereo, name.c_str()) == 0)
            return;
        if (errno != ENOENT || wave)
            qCWarning(lcSound) << "sound theme: cannot link" << (shown / name).c_str() << ":" << std::strerror(errno);
        return;
    }
    if (!S_ISLNK(status.st_mode)) {
        qCWarning(lcSound) << "sound theme:" << (shown / name).c_str() << "is no link of the theme: left alone";
        return;
    }
    if (!wave) {
        unlinkat(stereo, name.c_str(), 0);
        return;
    }
    if (LinkTarget(stereo, name) == wave->string())
        return;
    // Replaced in one rename, so that a desktop reading it never finds the name missing.
    const std::string fresh = "." + name + "." + std::to_string(getpid());
    if (symlinkat(wave->c_str(), stereo, fresh.c_str()) != 0) {
        qCWarning(lcSound) << "sound theme: cannot link" << (shown / fresh).c_str() << ":" << std::strerror(errno);
        return;
    }
    if (renameat(stereo, fresh.c_str(), stereo, name.c_str()) != 0) {
        qCWarning(lcSound) << "sound theme: cannot link" << (shown / name).c_str() << ":" << std::strerror(errno);
        unlinkat(stereo, fresh.c_str(), 0);
    }
}

} // namespace

fs::path SoundTheme::Folder()
{
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // The base directory specification ignores a relative XDG_DATA_HOME.
    if (dataHome && fs::path(dataHome).is_absolute())
        return fs::path(dataHome) / "sounds" / kName;
    if (home && *home)
        return fs::path(home) / ".local/share/sounds" / kName;
    return {};
}

bool SoundTheme::Write(HostEvents& layer)
{
    const fs::path folder = Folder();
    if (folder.empty()) {
        qCWarning(lcSound) << "sound theme: no data folder (neither XDG_DATA_HOME nor HOME is set)";
        return false;
    }
    // The folders above the theme's are the user's data folder, wherever it leads.
    std::error_code error;
    fs::create_directories(folder.parent_path(), error);
    const int parent = open(folder.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parent < 0) {
        qCWarning(lcSound) << "sound theme: cannot write" << folder.c_str() << ":" << std::strerror(errno);
        return false;
    }
    const int theme = OpenOwnFolder(parent, folder);
    close(parent);
    if (theme < 0)
        return false;
    const int stereo = OpenOwnFolder(theme, folder / "stereo");
    const bool written = stereo >= 0 && WriteIndex(theme, folder);
    if (written)
        for (const auto& sound : kSounds)
            Link(stereo, std::string(sound.name) + ".wav", WaveOf(layer, sound.event), folder / "stereo");
    if (stereo >= 0)
        close(stereo);
    close(theme);
    return written;
}

} // namespace host
