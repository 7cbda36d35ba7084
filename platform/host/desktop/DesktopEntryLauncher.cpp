#include "platform/host/desktop/DesktopEntryLauncher.h"
#include "platform/host/desktop/SharedLibrary.h"

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>
// After GIO: Qt's keyword macros (signals, ...) would break its headers.
#include "platform/LogCategories.h"

#include <cerrno>

namespace host {

namespace {

// GIO and the libraries it needs are loaded on the first launch only: most runs never start one.
// The GIO headers give the types, so each pointer keeps the function's declared signature.
struct Gio {
    Gio();
    bool Loaded() const { return m_loaded; }

    SharedLibrary library{"libgio-2.0.so.0"};
    decltype(&g_desktop_app_info_new_from_filename) desktopAppInfoNewFromFilename = nullptr;
    decltype(&g_file_new_for_commandline_arg) fileNewForCommandlineArg = nullptr;
    decltype(&g_app_launch_context_new) appLaunchContextNew = nullptr;
    decltype(&g_app_info_launch) appInfoLaunch = nullptr;
    decltype(&g_io_error_quark) ioErrorQuark = nullptr;
    // GLib's and GObject's, reached through GIO's dependencies.
    decltype(&g_spawn_error_quark) spawnErrorQuark = nullptr;
    decltype(&g_list_prepend) listPrepend = nullptr;
    decltype(&g_list_free_full) listFreeFull = nullptr;
    decltype(&g_clear_error) clearError = nullptr;
    decltype(&g_object_unref) objectUnref = nullptr;

private:
    bool m_loaded = false;
};

Gio::Gio()
{
    m_loaded = library.Resolve("g_desktop_app_info_new_from_filename", desktopAppInfoNewFromFilename)
        && library.Resolve("g_file_new_for_commandline_arg", fileNewForCommandlineArg)
        && library.Resolve("g_app_launch_context_new", appLaunchContextNew)
        && library.Resolve("g_app_info_launch", appInfoLaunch)
        && library.Resolve("g_io_error_quark", ioErrorQuark)
        && library.Resolve("g_spawn_error_quark", spawnErrorQuark)
        && library.Resolve("g_list_prepend", listPrepend)
        && library.Resolve("g_list_free_full", listFreeFull)
        && library.Resolve("g_clear_error", clearError)
        && library.Resolve("g_object_unref", objectUnref);
}

// Kept for the process's life: GObject's type system cannot be unloaded.
const Gio& LoadGio()
{
    static const Gio& gio = *new Gio;
    return gio;
}

int ErrnoFor(const Gio& gio, const GError* error)
{
    if (!error)
        return 0;
    if (error->domain == gio.spawnErrorQuark()) {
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
    if (error->domain == gio.ioErrorQuark() && error->code == G_IO_ERROR_NOT_FOUND)
        return ENOENT;
    return 0;
}

} // namespace

bool DesktopEntryLauncher::Launch(const std::filesystem::path& entry, const std::vector<std::string>& arguments)
{
    const Gio& gio = LoadGio();
    // Without GIO no entry can be started: reported like an entry that is not usable.
    if (!gio.Loaded()) {
        qCWarning(lcProcess) << "cannot start" << entry.c_str() << ": GIO cannot be loaded";
        errno = ENOEXEC;
        return false;
    }
    // Also NULL when TryExec names a program that is not installed.
    GDesktopAppInfo* info = gio.desktopAppInfoNewFromFilename(entry.c_str());
    if (!info) {
        qCWarning(lcProcess) << entry.c_str() << "is no usable desktop entry, or its program is not installed";
        errno = ENOEXEC;
        return false;
    }
    GList* files = nullptr;
    for (auto it = arguments.rbegin(); it != arguments.rend(); ++it)
        files = gio.listPrepend(files, gio.fileNewForCommandlineArg(it->c_str()));
    GAppLaunchContext* context = gio.appLaunchContextNew();
    GError* error = nullptr;
    // The interface cast without G_APP_INFO, whose type check would link GObject: the object
    // implements GAppInfo, and an interface is reached through the instance pointer itself.
    const bool launched = gio.appInfoLaunch(reinterpret_cast<GAppInfo*>(info), files, context, &error);
    const int reason = launched ? 0 : ErrnoFor(gio, error);
    if (!launched)
        qCWarning(lcProcess) << "cannot start" << entry.c_str() << ":" << (error ? error->message : "no reason given");
    gio.clearError(&error);
    gio.objectUnref(context);
    gio.listFreeFull(files, gio.objectUnref);
    gio.objectUnref(info);
    errno = reason;
    return launched;
}

} // namespace host
