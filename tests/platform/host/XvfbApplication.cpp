/*
 * Starts an X server, points the environment at it and then builds the Qt application, or records
 * in `missing` why it stopped earlier.
 */
#include "tests/platform/host/XvfbApplication.h"

#include "tests/support/ChildProcess.h"

#include <cstdlib>

namespace hosttest {

XvfbApplication::XvfbApplication(int& argc, char** argv, const std::string& screen)
{
    const auto program = testsupport::FindProgram("Xvfb");
    if (!program) {
        missing = "Xvfb is not installed";
        return;
    }
    xvfb = std::make_unique<XvfbDisplay>(*program, screen, dir.Path() / "Xvfb.log");
    if (!xvfb->Ready()) {
        missing = xvfb->Failure();
        return;
    }
    // Set before QApplication is constructed, since Qt picks its platform and display then.
    setenv("DISPLAY", xvfb->Name().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    application = std::make_unique<QApplication>(argc, argv);
}

} // namespace hosttest
