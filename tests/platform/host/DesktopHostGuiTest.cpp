// The desktop host inside a Qt application: message boxes (our own forms) and the screen as Qt
// reports it.
#include "platform/context/PlatformContext.h"
#include "platform/dos/DosNamespace.h"
#include "platform/host/desktop/DesktopHost.h"
#include "platform/vcl/MessageIcon.h"
#include "platform/vcl/TMessageForm.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/System.h"
#include "platform/win/Window.h"
#include "platform/win/WindowRegistry.h"
#include "tests/support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <vector>

namespace {

// What was read from a box while it was up. With found left false, the other fields hold nothing
// from a box; a null icon means that the icon label was hidden.
struct SeenBox {
    bool found = false;
    QImage icon;
    QString title;
    QString text;
    QStringList buttons;
    bool modal = false;
};

// Shows the box through the host and reads it while it is up, then presses its OK button.
SeenBox ShowAndClose(host::BoxKind kind, const std::string& caption, const std::string& text)
{
    SeenBox seen;
    QObject guard; // drops the timer if no box ever runs an event loop
    // Queued before the box is shown, because Show does not return until the box is closed. The
    // timer fires once the box runs its event loop.
    QTimer::singleShot(0, &guard, [&seen] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<vcl::TMessageForm*>(widget);
            if (!box || !box->isVisible())
                continue;
            // Visibility is asked relative to the box, so a deliberately hidden icon gives a null
            // image instead of whatever pixmap its label holds.
            seen = {true, box->Icon()->isVisibleTo(box) ? box->Icon()->pixmap().toImage() : QImage(),
                    box->windowTitle(), box->Text()->text(), {}, box->isModal()};
            for (const QPushButton* button : box->findChildren<QPushButton*>())
                seen.buttons.push_back(button->text());
            // Pressing OK ends the modal loop and lets Show return. All fields have been copied by
            // then.
            box->OkButton()->click();
        }
    });
    // Show takes no host argument, so the context that provides one has to exist around the call.
    const platform::PlatformContext context(dos::DosNamespace::DefaultPrefix(),
                                            [] { return std::make_unique<host::DesktopHost>(); });
    vcl::TMessageForm::Show(kind, caption, text);
    return seen;
}

// Each kind is paired with the icon it should show. They are the same except for AppError, which
// borrows the Error icon. For Plain, the hidden label's null image has to equal the image of its
// message icon.
TEST(DesktopHostBox, ShowsAModalBoxWithTheKindsIconAndOneOkButton)
{
    struct Row {
        host::BoxKind kind;
        host::BoxKind icon;
    };
    const Row rows[] = {
        {host::BoxKind::Information, host::BoxKind::Information},
        {host::BoxKind::Warning, host::BoxKind::Warning},
        {host::BoxKind::Error, host::BoxKind::Error},
        {host::BoxKind::Plain, host::BoxKind::Plain},
        {host::BoxKind::AppError, host::BoxKind::Error},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(int(row.kind));
        const SeenBox seen = ShowAndClose(row.kind, "Error", "Could not execute C:\\NOPE.EXE /s");
        ASSERT_TRUE(seen.found);
        EXPECT_EQ(seen.icon, vcl::MessageIcon(row.icon).toImage());
        EXPECT_EQ(seen.title, "Error");
        EXPECT_EQ(seen.text, "Could not execute C:\\NOPE.EXE /s");
        EXPECT_EQ(seen.buttons, QStringList{"OK"});
        EXPECT_TRUE(seen.modal);
    }
}

// A byte such as 0xE9 at the end of the text, or 0xC9 before a full stop, cannot be valid UTF-8,
// so the text is read as single bytes: 0xE9 becomes C3 A9 and 0xC9 becomes C3 89. Text that is
// valid UTF-8 must come through unchanged.
TEST(DesktopHostBox, ShowsUtf8TextAndSingleByteTextFromOldFiles)
{
    // "Café.bmp" once in UTF-8 and once as a Windows-era file name byte 0xE9.
    EXPECT_EQ(ShowAndClose(host::BoxKind::Plain, "Caf\xC3\xA9", "Caf\xC3\xA9.bmp").text,
              QString::fromUtf8("Caf\xC3\xA9.bmp"));
    const SeenBox legacy = ShowAndClose(host::BoxKind::Plain, "Caf\xE9", "Could not open CAF\xC9.BMP");
    EXPECT_EQ(legacy.title, QString::fromUtf8("Caf\xC3\xA9"));
    EXPECT_EQ(legacy.text, QString::fromUtf8("Could not open CAF\xC3\x89.BMP"));
}

TEST(DesktopHostScreen, UsesTheQtPrimaryScreenOverTheXDisplay)
{
    // Without DISPLAY the Xlib path would give the 640x480 fallback.
    testsupport::ScopedEnv display("DISPLAY", std::nullopt);
    const QSize qtSize = QGuiApplication::primaryScreen()->geometry().size();
    // If Qt's screen were itself 640x480, the fallback could not be told from the right answer.
    ASSERT_NE(qtSize, QSize(640, 480));
    host::DesktopHost host;
    EXPECT_EQ(host.System().ScreenWidth(), qtSize.width());
    EXPECT_EQ(host.System().ScreenHeight(), qtSize.height());
}

// Two windows record their handle when WM_WININICHANGE reaches them. The announcement is posted,
// so the queue is pumped before each look at the list.
TEST(DesktopHostParameters, AnnouncingPostsWinIniChangeToEachOfThisProgramsWindows)
{
    const platform::PlatformContext context(dos::DosNamespace::DefaultPrefix(),
                                            [] { return std::make_unique<host::DesktopHost>(); });
    // The cast holds because the factory above makes a DesktopHost.
    auto& host = static_cast<host::DesktopHost&>(context.Host());
    QWidget bar;
    QWidget dialog;
    std::vector<win::HWND> heard;
    std::vector<win::HWND> windows;
    for (QWidget* widget : {&bar, &dialog}) {
        const win::HWND hwnd = win::RegisterWindow(widget, "TForm");
        win::RegisterWindowProc(hwnd, [&heard, hwnd](win::UINT msg, win::WPARAM, win::LPARAM) {
            if (msg == win::WM_WININICHANGE)
                heard.push_back(hwnd);
            return win::LRESULT(0);
        });
        windows.push_back(hwnd);
    }

    // Neither flag: the value is set and nobody is told (nor is WIN.INI written).
    EXPECT_EQ(win::SystemParametersInfo(win::SPI_SETSCREENSAVETIMEOUT, 60, nullptr, 0), win::TRUE);
    win::PumpMessages();
    EXPECT_TRUE(heard.empty());
    // The host keeps the new value even though nothing was announced or recorded.
    EXPECT_EQ(host.Parameters().ScreenSaveTimeOut(), 60);

    EXPECT_EQ(win::SystemParametersInfo(win::SPI_SETSCREENSAVEACTIVE, 1, nullptr, win::SPIF_SENDWININICHANGE), win::TRUE);
    win::PumpMessages();
    // Comparing whole lists checks that each window heard it exactly once, in the order of
    // registration.
    EXPECT_EQ(heard, windows);

    // The widgets and the list are locals, so the registrations that refer to them are removed
    // before they go.
    for (const win::HWND hwnd : windows) {
        win::UnregisterWindowProc(hwnd);
        win::UnregisterWindow(hwnd);
    }
}

} // namespace

// These tests need a QApplication around the whole run, so the program has its own main. The
// platform must be chosen before the application is constructed, as Qt loads its platform plugin
// there. A value already in the environment wins; otherwise no display is needed.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
