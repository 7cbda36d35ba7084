/*
 * Writes the wallpaper picture, its layout and the background colour into the desktop's GSettings.
 * GIO is resolved at run time into one table of function pointers shared by all objects of the
 * class. Set calls Open, which loads that table and checks the schema and the backend before
 * creating the settings object; later calls reuse the object. A failed Open leaves it null, so the
 * next Set repeats the checks, though the library itself is not loaded a second time.
 */
#include "platform/host/desktop/GSettingsBackground.h"

#include <gio/gio.h>
// The backend's declarations, to tell a store the desktop reads from GIO's in-memory fallback.
#define G_SETTINGS_ENABLE_BACKEND
#include <gio/gsettingsbackend.h>
// After GIO: Qt's keyword macros (signals, ...) would break its headers.
#include "platform/LogCategories.h"

#include <QUrl>

#include <cstring>

namespace host {

namespace {

constexpr const char* kSchema = "org.gnome.desktop.background";

} // namespace

// GIO's functions, each with its declared signature; GLib's and GObject's come through GIO's
// dependencies.
struct GSettingsBackground::Gio {
    Gio();

    SharedLibrary library{"libgio-2.0.so.0"};
    bool loaded = false;
    decltype(&g_settings_schema_source_get_default) schemaSourceGetDefault = nullptr;
    decltype(&g_settings_schema_source_lookup) schemaSourceLookup = nullptr;
    decltype(&g_settings_schema_has_key) schemaHasKey = nullptr;
    decltype(&g_settings_schema_unref) schemaUnref = nullptr;
    decltype(&g_settings_new_full) settingsNewFull = nullptr;
    decltype(&g_settings_backend_get_default) backendGetDefault = nullptr;
    decltype(&g_settings_is_writable) isWritable = nullptr;
    decltype(&g_settings_delay) delay = nullptr;
    decltype(&g_settings_set_string) setString = nullptr;
    decltype(&g_settings_apply) apply = nullptr;
    decltype(&g_settings_sync) sync = nullptr;
    decltype(&g_type_name_from_instance) typeName = nullptr;
    decltype(&g_object_unref) objectUnref = nullptr;
};

GSettingsBackground::Gio::Gio()
{
    // The chain stops at the first symbol that does not resolve and leaves the later pointers
    // null. No pointer may be called unless loaded is true, which Open checks first.
    loaded = library.Resolve("g_settings_schema_source_get_default", schemaSourceGetDefault)
        && library.Resolve("g_settings_schema_source_lookup", schemaSourceLookup)
        && library.Resolve("g_settings_schema_has_key", schemaHasKey)
        && library.Resolve("g_settings_schema_unref", schemaUnref)
        && library.Resolve("g_settings_new_full", settingsNewFull)
        && library.Resolve("g_settings_backend_get_default", backendGetDefault)
        && library.Resolve("g_settings_is_writable", isWritable)
        && library.Resolve("g_settings_delay", delay)
        && library.Resolve("g_settings_set_string", setString)
        && library.Resolve("g_settings_apply", apply)
        && library.Resolve("g_settings_sync", sync)
        && library.Resolve("g_type_name_from_instance", typeName)
        && library.Resolve("g_object_unref", objectUnref);
}

namespace {

// Kept for the process's life: GIO's bus and settings threads outlive any one object, and
// GObject's type system cannot be unloaded.
const GSettingsBackground::Gio& LoadGio()
{
    static const GSettingsBackground::Gio& gio = *new GSettingsBackground::Gio;
    return gio;
}

} // namespace

GSettingsBackground::GSettingsBackground() = default;

GSettingsBackground::~GSettingsBackground()
{
    // A settings object exists only after Open has set m_gio, so the table needs no check of its
    // own.
    if (m_settings)
        m_gio->objectUnref(m_settings);
}

bool GSettingsBackground::Open()
{
    if (m_settings)
        return true;
    if (!m_gio)
        m_gio = &LoadGio();
    const Gio& gio = *m_gio;
    if (!gio.loaded) {
        qCWarning(lcSession) << "GIO's settings cannot be loaded:" << gio.library.Error().c_str();
        return false;
    }
    GSettingsSchemaSource* source = gio.schemaSourceGetDefault();
    // The default source is borrowed, while the lookup returns a reference that is released at the
    // end of Open. TRUE extends the search to the parent sources, so a schema installed in any of
    // the system's data folders is found.
    GSettingsSchema* schema = source ? gio.schemaSourceLookup(source, kSchema, TRUE) : nullptr;
    if (!schema) {
        qCWarning(lcSession) << "the settings schema" << kSchema << "is not installed";
        return false;
    }
    // Without dconf GIO keeps settings in memory, where the desktop never sees them.
    GSettingsBackend* backend = gio.backendGetDefault();
    const char* backendType = backend ? gio.typeName(reinterpret_cast<GTypeInstance*>(backend)) : "none";
    // GIO hands out a backend even when nothing stores the values, so a non-null pointer is not
    // enough and its type name decides. The null backend discards writes and the memory backend
    // loses them when the process ends.
    const bool kept = backend && std::strcmp(backendType, "GMemorySettingsBackend") != 0
        && std::strcmp(backendType, "GNullSettingsBackend") != 0;
    if (kept) {
        // GSettings aborts the process when a key absent from the schema is written, and older
        // schemas lack this one. The answer is kept for Set, because the schema is released below.
        m_hasDarkPicture = gio.schemaHasKey(schema, "picture-uri-dark");
        m_settings = gio.settingsNewFull(schema, backend, nullptr);
    } else {
        qCWarning(lcSession) << "no settings store keeps the wallpaper (GIO's backend:" << backendType << ")";
    }
    // The settings object holds its own references to the backend and the schema, so both local
    // ones can go whether or not it was made.
    if (backend)
        gio.objectUnref(backend);
    gio.schemaUnref(schema);
    return m_settings != nullptr;
}

bool GSettingsBackground::Set(const std::filesystem::path& picture, bool tiled, QRgb background)
{
    if (!Open())
        return false;
    const Gio& gio = *m_gio;
    auto* settings = static_cast<GSettings*>(m_settings);
    // An administrator can lock a key, and a write to it would not take effect. Only the picture
    // key is tested, before anything is changed.
    if (!gio.isWritable(settings, "picture-uri")) {
        qCWarning(lcSession) << "the desktop's wallpaper setting is locked";
        return false;
    }
    const QByteArray uri = QUrl::fromLocalFile(QString::fromStdString(picture.string())).toEncoded();
    // The mask drops the alpha byte and the padding restores leading zeros. For example 0xFF000080
    // is masked to 0x80, printed as "80", padded to "000080" and stored as "#000080".
    const QByteArray colour = QByteArray("#") + QByteArray::number(background & 0xFFFFFF, 16).rightJustified(6, '0');
    // Delayed and applied together: the desktop redraws once, for all of it.
    gio.delay(settings);
    gio.setString(settings, "picture-uri", uri.constData());
    if (m_hasDarkPicture)
        gio.setString(settings, "picture-uri-dark", uri.constData());
    gio.setString(settings, "picture-options", tiled ? "wallpaper" : "centered");
    gio.setString(settings, "primary-color", colour.constData());
    gio.setString(settings, "color-shading-type", "solid");
    gio.apply(settings);
    // Apply only queues the write with the backend; sync blocks until it has been handed over, so
    // the change is not lost if the process ends soon afterwards.
    gio.sync();
    return true;
}

} // namespace host
