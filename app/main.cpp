#include "app/Program.h"
#include "platform/host/desktop/DesktopHost.h"
#include "platform/vcl/SystemLook.h"
#include "platform/win/LayerEvents.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // The sound server is asked first, by a program of its own, so that its answer is in by the
    // time the bar needs it without its library loading beside Qt's in this process.
    auto waveDevices = host::DesktopHost::CountWaveDevicesAhead();
    QApplication qtApplication(argc, argv);
    // Made before the host, whose sound thread may report to it until the host has gone.
    win::LayerEvents layerEvents;
    host::DesktopHost desktop(std::move(waveDevices));
    desktop.SetEvents(&layerEvents);
    host::Host::Install(&desktop);
    vcl::ApplySystemStyle();
    vcl::ApplySystemColors();
    const int exitCode = RunProgram();
    host::Host::Install(nullptr);
    return exitCode;
}
