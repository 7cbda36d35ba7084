// The application object's end-request handler and error box on the sim host.
#include "platform/vcl/TApplication.h"

#include "platform/vcl/Exception.h"
#include "tests/support/SimMachine.h"

namespace {

using TApplicationTest = testsupport::SimMachine;

TEST_F(TApplicationTest, TheHandlerHearsTheMachineAskToEndUntilTheHandleIsDestroyed)
{
    vcl::TApplication application;
    EXPECT_FALSE(m_host.RequestEnd()) << "nobody listens before a handler is set";
    int asked = 0;
    application.SetOnEndRequest([&asked] { ++asked; });
    EXPECT_TRUE(m_host.RequestEnd());
    EXPECT_EQ(asked, 1);

    application.DestroyHandle();
    EXPECT_FALSE(m_host.RequestEnd()) << "the handler may refer to forms that are gone";
    EXPECT_EQ(asked, 1);
}

// The machine ending the program leaves no one to close a box: the error goes to standard error.
TEST_F(TApplicationTest, AnErrorWhileTheMachineEndsTheProgramGoesToStandardError)
{
    vcl::TApplication application;
    application.SetTitle("Tessaly");
    const vcl::Exception refused("Unable to write to Morvane.Ini");
    application.ShowException(refused);
    ASSERT_EQ(m_host.Boxes().size(), 1u) << "a user is there: the standard error box";

    application.SetUnattended(true);
    testing::internal::CaptureStderr();
    application.ShowException(refused);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Tessaly: Unable to write to Morvane.Ini\n");
    EXPECT_EQ(m_host.Boxes().size(), 1u) << "no box while the machine ends the program";
}

} // namespace
