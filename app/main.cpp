#include "app/Program.h"
#include "platform/host/desktop/DesktopHost.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication qtApplication(argc, argv);
    host::DesktopHost desktop;
    host::Host::Install(&desktop);
    const int exitCode = RunProgram();
    host::Host::Install(nullptr);
    return exitCode;
}
