#pragma once
// WIN.INI [sounds] as a freedesktop sound theme in the user's data folder, so that the desktop's
// own event sounds are the ones chosen here once the desktop is set to use it: index.theme and
// stereo/<sound name>.wav, a symbolic link to each system event's wave that exists. Nothing is
// written or deleted through a link the theme did not make: its folder and stereo/ must be real
// folders of this user, and in stereo/ only links at the seven sound names are the theme's.
#include <filesystem>

namespace host {

class HostEvents;

class SoundTheme {
public:
    static constexpr const char* kName = "tessaly";

    // $XDG_DATA_HOME/sounds/tessaly (XDG_DATA_HOME defaults to ~/.local/share); empty when
    // neither it nor HOME is set.
    static std::filesystem::path Folder();
    // Writes the theme from the event waves the layer gives (WIN.INI [sounds] as it now stands);
    // false, with the reason in the sound log, when its folders or index.theme cannot be written.
    static bool Write(HostEvents& layer);
};

} // namespace host
