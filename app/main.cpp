#include "app/Program.h"
#include "platform/host/desktop/DesktopHost.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication qtApplication(argc, argv);
    // The sound server is asked while the bar is made, which waits for the answer only if it is
    // not in by the time it needs it. Asked any earlier, loading the sound library would hold up
    // Qt's loading of its display plugin: the dynamic loader does one at a time.
    host::DesktopHost desktop(host::DesktopHost::CountWaveDevicesAhead());
    host::Host::Install(&desktop);
    const int exitCode = RunProgram();
    host::Host::Install(nullptr);
    return exitCode;
}
