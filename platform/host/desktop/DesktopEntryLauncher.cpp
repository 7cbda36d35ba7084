#include "platform/host/desktop/DesktopEntryLauncher.h"

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <cerrno>

namespace host {

namespace {

int ErrnoFor(const GError* error)
{
    if (!error)
        return 0;
    if (error->domain == G_SPAWN_ERROR) {
        switch (error->code) {
        case G_SPAWN_ERROR_NOENT: return ENOENT;
        case G_SPAWN_ERROR_ACCES:
        case G_SPAWN_ERROR_PERM: return EACCES;
        case G_SPAWN_ERROR_NOMEM:
        case G_SPAWN_ERROR_TOO_BIG: return ENOMEM;
        case G_SPAWN_ERROR_NOEXEC: return ENOEXEC;
        case G_SPAWN_ERROR_CHDIR: return ENOTDIR;
        default: return 0;
        }
    }
    if (error->domain == G_IO_ERROR && error->code == G_IO_ERROR_NOT_FOUND)
        return ENOENT;
    return 0;
}

} // namespace

bool DesktopEntryLauncher::Launch(const std::filesystem::path& entry, const std::vector<std::string>& arguments)
{
    // Also NULL when TryExec names a program that is not installed.
    GDesktopAppInfo* info = g_desktop_app_info_new_from_filename(entry.c_str());
    if (!info) {
        errno = ENOEXEC;
        return false;
    }
    GList* files = nullptr;
    for (auto it = arguments.rbegin(); it != arguments.rend(); ++it)
        files = g_list_prepend(files, g_file_new_for_commandline_arg(it->c_str()));
    GAppLaunchContext* context = g_app_launch_context_new();
    GError* error = nullptr;
    const bool launched = g_app_info_launch(G_APP_INFO(info), files, context, &error);
    const int reason = launched ? 0 : ErrnoFor(error);
    g_clear_error(&error);
    g_object_unref(context);
    g_list_free_full(files, g_object_unref);
    g_object_unref(info);
    errno = reason;
    return launched;
}

} // namespace host
