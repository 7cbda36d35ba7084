// The desktop host inside a Qt application: message boxes and the screen as Qt reports it.
#include "platform/host/desktop/DesktopHost.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/System.h"
#include "platform/win/Window.h"
#include "platform/win/WindowRegistry.h"
#include "tests/support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <vector>

namespace {

struct SeenBox {
    bool found = false;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons;
    int buttonCount = 0;
    bool modal = false;
};

// Shows the box through the host and reads it while it is up, then presses its OK button.
SeenBox ShowAndClose(host::BoxKind kind, const std::string& caption, const std::string& text)
{
    SeenBox seen;
    QObject guard; // drops the timer if no box ever runs an event loop
    QTimer::singleShot(0, &guard, [&seen] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (!box || !box->isVisible())
                continue;
            seen = {true, box->icon(), box->windowTitle(), box->text(), box->standardButtons(),
                    int(box->buttons().size()), box->isModal()};
            if (QAbstractButton* ok = box->button(QMessageBox::Ok))
                ok->click();
            else
                box->reject();
        }
    });
    host::DesktopHost host;
    host.ShowMessageBox(kind, caption, text);
    return seen;
}

TEST(DesktopHostBox, ShowsAModalBoxWithTheKindsIconAndOneOkButton)
{
    struct Row {
        host::BoxKind kind;
        QMessageBox::Icon icon;
    };
    const Row rows[] = {
        {host::BoxKind::Information, QMessageBox::Information},
        {host::BoxKind::Warning, QMessageBox::Warning},
        {host::BoxKind::Error, QMessageBox::Critical},
        {host::BoxKind::Plain, QMessageBox::NoIcon},
        {host::BoxKind::AppError, QMessageBox::Critical},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(int(row.kind));
        const SeenBox seen = ShowAndClose(row.kind, "Error", "Could not execute C:\\NOPE.EXE /s");
        ASSERT_TRUE(seen.found);
        EXPECT_EQ(seen.icon, row.icon);
        EXPECT_EQ(seen.title, "Error");
        EXPECT_EQ(seen.text, "Could not execute C:\\NOPE.EXE /s");
        EXPECT_EQ(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        EXPECT_EQ(seen.buttonCount, 1);
        EXPECT_TRUE(seen.modal);
    }
}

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
    ASSERT_NE(qtSize, QSize(640, 480));
    host::DesktopHost host;
    EXPECT_EQ(host.ScreenWidth(), qtSize.width());
    EXPECT_EQ(host.ScreenHeight(), qtSize.height());
}

TEST(DesktopHostParameters, AnnouncingPostsWinIniChangeToEachOfThisProgramsWindows)
{
    host::DesktopHost host;
    host::Host::Install(&host);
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
    EXPECT_EQ(host.ScreenSaveTimeOut(), 60);

    EXPECT_EQ(win::SystemParametersInfo(win::SPI_SETSCREENSAVEACTIVE, 1, nullptr, win::SPIF_SENDWININICHANGE), win::TRUE);
    win::PumpMessages();
    EXPECT_EQ(heard, windows);

    for (const win::HWND hwnd : windows) {
        win::UnregisterWindowProc(hwnd);
        win::UnregisterWindow(hwnd);
    }
    host::Host::Install(nullptr);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
