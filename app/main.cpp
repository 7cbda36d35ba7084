#include "app/Program.h"
#include "platform/context/DesktopProgram.h"
#include "platform/context/QtArguments.h"
#include "platform/host/desktop/DesktopHost.h"
#include "platform/host/desktop/FontConfigWarmUp.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // The sound server is asked first, by a program of its own, so that its answer is in by the
    // time the bar needs it without its library loading beside Qt's in this process.
    auto waveDevices = host::DesktopHost::CountWaveDevicesAhead();
    const host::FontConfigWarmUp fonts;
    platform::QtArguments arguments(argc, argv);
    QApplication qtApplication(arguments.Count(), arguments.Values());
    platform::DesktopProgram desktop(std::move(waveDevices));
    return RunProgram();
}
