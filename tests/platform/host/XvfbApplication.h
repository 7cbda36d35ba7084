#pragma once
// The display of a whole test program: an Xvfb of its own, made DISPLAY, with a Qt application
// on it through the xcb platform. Without Xvfb, `missing` says why and there is no application.
#include "tests/platform/host/XvfbDisplay.h"
#include "tests/support/TempDir.h"

#include <QApplication>

#include <memory>
#include <string>

namespace hosttest {

struct XvfbApplication {
    XvfbApplication(int& argc, char** argv, const std::string& screen);

    testsupport::TempDir dir;
    std::unique_ptr<XvfbDisplay> xvfb;
    // Ends before the server it is connected to.
    std::unique_ptr<QApplication> application;
    std::string missing;
};

} // namespace hosttest
