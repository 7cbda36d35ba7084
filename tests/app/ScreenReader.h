#pragma once
// The accessibility bus read as a screen reader reads it, through libatspi: the applications on
// the desktop, their objects with role, name, states and actions, and doing an action. Every
// look starts from fresh answers, as the tree changes while the program runs.
#include <atspi/atspi.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace apptest {

struct AtspiUnref {
    void operator()(AtspiAccessible* object) const { g_object_unref(object); }
};
using Accessible = std::unique_ptr<AtspiAccessible, AtspiUnref>;

class ScreenReader {
public:
    // Connects to the accessibility bus of the session that DBUS_SESSION_BUS_ADDRESS names; once
    // per process, as libatspi keeps one connection.
    static bool Connect();

    // The application of the process, or null while it is not on the bus.
    static Accessible Application(int pid);
    // The first object below root (depth first) with the role and name.
    static Accessible Find(AtspiAccessible* root, AtspiRole role, const std::string& name);
    // Every object below root that satisfies the test, depth first.
    static std::vector<Accessible> FindAll(AtspiAccessible* root, const std::function<bool(AtspiAccessible*)>& test);
    static std::vector<Accessible> Children(AtspiAccessible* object);

    static std::string Name(AtspiAccessible* object);
    static AtspiRole Role(AtspiAccessible* object);
    static bool Has(AtspiAccessible* object, AtspiStateType state);
    // The whole text of its text interface; nullopt when it has none.
    static std::optional<std::string> Text(AtspiAccessible* object);
    static std::vector<std::string> Actions(AtspiAccessible* object);
    // Does the named action; false when the object has no such action or the call fails.
    static bool Do(AtspiAccessible* object, const std::string& action);
    // The object's centre on the screen, for a pointer to click it; nullopt when it has no place.
    static std::optional<std::pair<int, int>> Centre(AtspiAccessible* object);
};

} // namespace apptest
