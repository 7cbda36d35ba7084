// Handlers wired through the guarded connect on the sim host: the signal's arguments as far as a
// handler takes them, and an error that ends only its own handler with the standard box.
#include "platform/vcl/GuardedConnect.h"

#include "platform/vcl/Exception.h"
#include "tests/support/SimMachine.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using GuardedConnectTest = testsupport::SimMachine;

TEST_F(GuardedConnectTest, HandlersTakeTheArgumentsTheyWantAndAnErrorEndsOnlyItsOwn)
{
    QObject sender;
    auto context = std::make_unique<QObject>();
    std::vector<std::string> log;
    // objectNameChanged carries the name and Qt's private tag.
    vcl::GuardedConnect(&sender, &QObject::objectNameChanged, context.get(), [&](const QString& name) {
        if (name == "refused")
            throw vcl::Exception("Unable to write to win.ini");
        log.push_back("name " + name.toStdString());
    });
    vcl::GuardedConnect(&sender, &QObject::objectNameChanged, context.get(), [&] { log.push_back("bare"); });

    sender.setObjectName("one");
    EXPECT_EQ(log, (std::vector<std::string>{"name one", "bare"}));
    EXPECT_TRUE(m_host.Boxes().empty());

    sender.setObjectName("refused");
    EXPECT_EQ(log, (std::vector<std::string>{"name one", "bare", "bare"})) << "the next handler still runs";
    ASSERT_EQ(m_host.Boxes().size(), 1u);
    EXPECT_EQ(m_host.Boxes()[0].kind, host::BoxKind::AppError);
    EXPECT_EQ(m_host.Boxes()[0].text, "Unable to write to win.ini");

    context.reset();
    sender.setObjectName("after");
    EXPECT_EQ(log.size(), 3u) << "the handlers end with their context";
}

} // namespace
