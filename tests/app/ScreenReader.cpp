/*
 * Looks up objects on the accessibility bus by walking an application's tree with blocking
 * libatspi calls, and reads or acts on what it finds. A search starts from the object Application
 * returns and descends through Children, with Role and Name as the usual test. Most calls pass
 * through Ask, which turns a GError into a fallback value, so callers see empty or null results
 * instead of errors. Objects come back as Accessible, which holds one reference and drops it at
 * its end. Connect must come before the rest.
 */
#include "tests/app/ScreenReader.h"

namespace apptest {

namespace {

// Errors are answers too: an object gone in between reads as empty.
template <typename T, typename Call>
T Ask(Call call, T fallback)
{
    // GLib expects the error pointer to be null on entry. Callers name T explicitly, as a nullptr
    // fallback could not be deduced as the pointer type.
    GError* error = nullptr;
    T result = call(&error);
    if (error) {
        g_error_free(error);
        return fallback;
    }
    return result;
}

std::string Take(gchar* text)
{
    // Null becomes an empty string here, since std::string must not be built from a null pointer;
    // g_free accepts null.
    std::string result = text ? text : "";
    g_free(text);
    return result;
}

// Preorder: a child is tested before its own children, and the starting object itself is not
// tested. Starting at depth 0, objects down to 25 levels below the root are reached.
void Walk(AtspiAccessible* object, int depth, const std::function<bool(AtspiAccessible*)>& test,
          std::vector<Accessible>& found, bool firstOnly)
{
    // The program's trees are shallow; the bound keeps a faulty cycle from running away.
    if (depth > 24 || (firstOnly && !found.empty()))
        return;
    for (Accessible& child : ScreenReader::Children(object)) {
        // The vector from Children drops its reference when the loop ends, so a match needs one of
        // its own to outlive it.
        if (test(child.get()))
            found.push_back(Accessible(static_cast<AtspiAccessible*>(g_object_ref(child.get()))));
        Walk(child.get(), depth + 1, test, found, firstOnly);
        if (firstOnly && !found.empty())
            return;
    }
}

} // namespace

bool ScreenReader::Connect()
{
    // The first result is kept for the process, a failure included: later calls do not try again.
    static const bool connected = atspi_init() >= 0;
    return connected;
}

Accessible ScreenReader::Application(int pid)
{
    Accessible desktop(atspi_get_desktop(0));
    if (!desktop)
        return nullptr;
    // Nothing kept between looks: names, states and children are asked anew each time.
    atspi_accessible_set_cache_mask(desktop.get(), ATSPI_CACHE_NONE);
    atspi_accessible_clear_cache(desktop.get());
    // A failed query reads as 0, which is no ordinary process's id, so that application is passed
    // over.
    for (Accessible& application : Children(desktop.get()))
        if (Ask<guint>([&](GError** e) { return atspi_accessible_get_process_id(application.get(), e); }, 0) == guint(pid))
            return std::move(application);
    return nullptr;
}

std::vector<Accessible> ScreenReader::Children(AtspiAccessible* object)
{
    std::vector<Accessible> children;
    const int count = Ask<gint>([&](GError** e) { return atspi_accessible_get_child_count(object, e); }, 0);
    // A child that cannot be fetched is left out, so a position in the result may differ from the
    // child's index on the bus.
    for (int i = 0; i < count; ++i)
        if (AtspiAccessible* child =
                Ask<AtspiAccessible*>([&](GError** e) { return atspi_accessible_get_child_at_index(object, i, e); }, nullptr))
            children.emplace_back(child);
    return children;
}

Accessible ScreenReader::Find(AtspiAccessible* root, AtspiRole role, const std::string& name)
{
    std::vector<Accessible> found;
    // The role is compared first, so the name is asked only of objects whose role matches.
    Walk(root, 0, [&](AtspiAccessible* o) { return Role(o) == role && Name(o) == name; }, found, true);
    return found.empty() ? nullptr : std::move(found.front());
}

std::vector<Accessible> ScreenReader::FindAll(AtspiAccessible* root, const std::function<bool(AtspiAccessible*)>& test)
{
    std::vector<Accessible> found;
    Walk(root, 0, test, found, false);
    return found;
}

std::string ScreenReader::Name(AtspiAccessible* object)
{
    return Take(Ask<gchar*>([&](GError** e) { return atspi_accessible_get_name(object, e); }, nullptr));
}

AtspiRole ScreenReader::Role(AtspiAccessible* object)
{
    return Ask<AtspiRole>([&](GError** e) { return atspi_accessible_get_role(object, e); }, ATSPI_ROLE_INVALID);
}

bool ScreenReader::Has(AtspiAccessible* object, AtspiStateType state)
{
    AtspiStateSet* states = atspi_accessible_get_state_set(object);
    if (!states)
        return false;
    const bool has = atspi_state_set_contains(states, state);
    g_object_unref(states);
    return has;
}

std::optional<std::string> ScreenReader::Text(AtspiAccessible* object)
{
    AtspiText* text = atspi_accessible_get_text_iface(object);
    if (!text)
        return std::nullopt;
    // A failed count gives the range 0 to 0 and so an empty text, distinct from the nullopt of an
    // object without the interface.
    const int count = Ask<gint>([&](GError** e) { return atspi_text_get_character_count(text, e); }, 0);
    std::string whole = Take(Ask<gchar*>([&](GError** e) { return atspi_text_get_text(text, 0, count, e); }, nullptr));
    g_object_unref(text);
    return whole;
}

std::vector<std::string> ScreenReader::Actions(AtspiAccessible* object)
{
    std::vector<std::string> names;
    AtspiAction* action = atspi_accessible_get_action_iface(object);
    if (!action)
        return names;
    const int count = Ask<gint>([&](GError** e) { return atspi_action_get_n_actions(action, e); }, 0);
    // An action whose name cannot be read still takes its place as an empty string: Do uses the
    // position in this list as the action's index.
    for (int i = 0; i < count; ++i)
        names.push_back(Take(Ask<gchar*>([&](GError** e) { return atspi_action_get_action_name(action, i, e); }, nullptr)));
    g_object_unref(action);
    return names;
}

bool ScreenReader::Do(AtspiAccessible* object, const std::string& name)
{
    const std::vector<std::string> names = Actions(object);
    // With duplicate names the first one is done.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) {
            AtspiAction* action = atspi_accessible_get_action_iface(object);
            const bool done =
                Ask<gboolean>([&](GError** e) { return atspi_action_do_action(action, gint(i), e); }, FALSE);
            g_object_unref(action);
            return done;
        }
    return false;
}

std::optional<std::pair<int, int>> ScreenReader::Centre(AtspiAccessible* object)
{
    AtspiComponent* component = atspi_accessible_get_component_iface(object);
    if (!component)
        return std::nullopt;
    AtspiRect* rect = Ask<AtspiRect*>([&](GError** e) { return atspi_component_get_extents(component, ATSPI_COORD_TYPE_SCREEN, e); }, nullptr);
    g_object_unref(component);
    if (!rect)
        return std::nullopt;
    // Integer halves: x 100 and width 25 give 112. Both values are copied out before the rectangle
    // is freed.
    const std::pair<int, int> centre{rect->x + rect->width / 2, rect->y + rect->height / 2};
    // An empty or negative extent counts as having no place, so no pointer is sent to it.
    const bool placed = rect->width > 0 && rect->height > 0;
    g_free(rect);
    return placed ? std::optional(centre) : std::nullopt;
}

} // namespace apptest
