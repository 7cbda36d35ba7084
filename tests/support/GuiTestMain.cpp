// The main of widget tests: a QApplication on the offscreen platform (also while CTest lists the
// tests, when the test's environment is not set yet) in the program's style and font, then every test.
#include "platform/vcl/SystemLook.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    vcl::ApplySystemStyle();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
