#pragma once
// The user's runtime folder, where the single-instance lock and the DDE sockets live. Whoever
// can write there can answer our requests or take our lock, so a folder we did not make for
// ourselves is never used.
#include <sys/types.h>

#include <filesystem>
#include <optional>

namespace host {

// $XDG_RUNTIME_DIR when it names a folder of uid with mode 0700 (never a link); else tmpRoot/tessaly-<uid>; else, when that one is
// squatted, cacheHome/tessaly/runtime-<uid>. The fallbacks are made 0700 when absent and used
// only as MakePrivateFolder allows. nullopt when none is usable.
std::optional<std::filesystem::path> ChooseRuntimeFolder(const char* xdgRuntimeDir, const std::filesystem::path& tmpRoot,
                                                         const std::filesystem::path& cacheHome, uid_t uid);
// The choice for this process: its environment, /tmp, $XDG_CACHE_HOME or ~/.cache, its uid.
std::optional<std::filesystem::path> RuntimeFolder();
// $XDG_CACHE_HOME, else ~/.cache from $HOME or the password database; empty when none is absolute.
std::filesystem::path CacheHome();
// Makes the folder (0700) when absent; true when it is then a real folder, not a link, owned by
// uid and writable by nobody else. Read and search bits of others are taken away.
bool MakePrivateFolder(const std::filesystem::path& folder, uid_t uid);

} // namespace host
