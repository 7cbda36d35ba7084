#include "platform/host/desktop/SoundTheme.h"

#include "platform/LogCategories.h"
#include "platform/dos/DosNamespace.h"
#include "platform/host/HostEvents.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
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
    const auto file = dos::DosNamespace::Current().ToHost(wave);
    std::error_code error;
    if (!file || !fs::is_regular_file(*file, error))
        return std::nullopt;
    return fs::absolute(*file, error);
}

// Through a temporary file and a rename, so that a desktop reading it never sees half of it.
bool WriteIndex(const fs::path& folder)
{
    const fs::path index = folder / "index.theme";
    const fs::path temporary = folder / (".index.theme." + std::to_string(getpid()));
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!(file << kIndex) || !file.flush())
            return false;
    }
    std::error_code error;
    fs::rename(temporary, index, error);
    if (error)
        fs::remove(temporary, error);
    return !error;
}

// The link points at the wave, or is gone when there is none.
void Link(const fs::path& link, const std::optional<fs::path>& wave)
{
    std::error_code error;
    if (!wave) {
        fs::remove(link, error);
        return;
    }
    if (fs::read_symlink(link, error) == *wave)
        return;
    const fs::path fresh = link.string() + ".new";
    fs::remove(fresh, error);
    fs::create_symlink(*wave, fresh, error);
    if (!error)
        fs::rename(fresh, link, error);
    if (error)
        qCWarning(lcSound) << "sound theme: cannot link" << link.c_str() << ":" << error.message().c_str();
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
    std::error_code error;
    if (folder.empty() || (fs::create_directories(folder / "stereo", error), error) || !WriteIndex(folder)) {
        qCWarning(lcSound) << "sound theme: cannot write" << folder.c_str();
        return false;
    }
    for (const auto& sound : kSounds)
        Link(folder / "stereo" / (std::string(sound.name) + ".wav"), WaveOf(layer, sound.event));
    return true;
}

} // namespace host
