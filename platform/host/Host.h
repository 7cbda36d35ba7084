#pragma once
// The machine behind the layer. Exactly one host is installed at a time: the desktop host in the
// program, the sim host in tests. Only machine effects live here; the profile engine, the DOS
// namespace, the message queue and WIN.INI's records are shared by both. A host plays a few
// roles, each behind an interface of its own, and the layer asks the role it needs; the roles
// never call up into the layer but report to the events it installs.

namespace host {

class WindowSystem;
class Machine;
class DesktopParameters;
class Processes;
class Sound;
class HostEvents;

class Host {
public:
    virtual ~Host() = default;

    virtual WindowSystem& Windows() = 0;
    virtual Machine& System() = 0;
    virtual DesktopParameters& Parameters() = 0;
    virtual Processes& Programs() = 0;
    virtual Sound& Audio() = 0;
    // Where the roles report what happens on the machine (the layer's events); nullptr drops it.
    virtual void SetEvents(HostEvents* events) = 0;

    static Host& Current();
    // Installs the host for the whole process; the caller keeps ownership. nullptr uninstalls.
    static void Install(Host* host);
    static bool IsInstalled();
};

} // namespace host
