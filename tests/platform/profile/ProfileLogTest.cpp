// A refused profile write says why on tessaly.profile, and only when that category is turned on.
#include "platform/profile/ProfileEngine.h"
#include "tests/support/TempDir.h"

#include <QLoggingCategory>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Owns copies of both texts, because the category pointer and the message that Qt hands to a
// handler need not outlive the call.
struct Logged {
    std::string category;
    std::string text;
};

// Global because a Qt message handler is a plain function pointer and can carry no fixture with
// it.
std::vector<Logged> g_logged;

void Capture(QtMsgType, const QMessageLogContext& context, const QString& text)
{
    // A null category becomes an empty string, since building a std::string from a null pointer is
    // undefined.
    g_logged.push_back({context.category ? context.category : "", text.toStdString()});
}

class ProfileLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_logged.clear();
        m_previous = qInstallMessageHandler(Capture);
        // The file already exists here, written by the m_file initialiser; without its write bits
        // the write is refused.
        fs::permissions(m_file, fs::perms::owner_read | fs::perms::group_read);
    }
    void TearDown() override
    {
        qInstallMessageHandler(m_previous);
        QLoggingCategory::setFilterRules(QString());
    }

    testsupport::TempDir m_dir;
    // Must stay below m_dir: members are initialised in declaration order, and this one writes
    // through it.
    fs::path m_file = m_dir.Write("locked.ini", "[Desktop]\r\nWallpaper=old.bmp\r\n");
    QtMessageHandler m_previous = nullptr;
};

TEST_F(ProfileLogTest, ARefusedWriteIsLoggedOnlyWhenTheCategoryIsOn)
{
    struct Case {
        const char* rules;
        bool logged;
    };
    const Case cases[] = {
        {"", false}, // the default: silent
        {"tessaly.dde=true", false},
        {"tessaly.profile=true", true},
        {"tessaly.*=true", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rules);
        // Replaces the rules of the row before, so no category stays on by accident.
        QLoggingCategory::setFilterRules(QString::fromUtf8(c.rules));
        g_logged.clear();
        EXPECT_FALSE(profile::ProfileEngine(m_file.parent_path()).WriteString(m_file, "Desktop", "Wallpaper", "new.bmp"));
        if (!c.logged) {
            // The streamed front() is evaluated only on failure, when the list is not empty.
            EXPECT_TRUE(g_logged.empty()) << g_logged.front().category << ": " << g_logged.front().text;
            continue;
        }
        // ASSERT, not EXPECT, so that index 0 below exists.
        ASSERT_EQ(g_logged.size(), 1u);
        EXPECT_EQ(g_logged[0].category, "tessaly.profile");
        EXPECT_NE(g_logged[0].text.find(m_file.string()), std::string::npos) << g_logged[0].text;
        EXPECT_NE(g_logged[0].text.find("read-only"), std::string::npos) << g_logged[0].text;
    }
}

} // namespace
