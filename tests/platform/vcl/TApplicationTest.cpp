// The application object's end-request handler on the sim host.
#include "platform/vcl/TApplication.h"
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

} // namespace
