#include "app/Program.h"
#include "platform/host/desktop/DesktopHost.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // The sound server is asked while Qt connects to the display; the bar waits for the answer
    // only if it is not in by the time it needs it.
    auto waveDevices = host::DesktopHost::CountWaveDevicesAhead();
    QApplication qtApplication(argc, argv);
    host::DesktopHost desktop(std::move(waveDevices));
    host::Host::Install(&desktop);
    const int exitCode = RunProgram();
    host::Host::Install(nullptr);
    return exitCode;
}
