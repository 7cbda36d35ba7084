// Forms on a real X server without a window manager (an Xvfb of the test's own): the frame as a
// screenshot shows it, and the real pointer and keyboard on the caption and its boxes.
#include "platform/vcl/TForm.h"

#include "platform/vcl/SystemMenuPopup.h"
#include "platform/win/Menu.h"
#include "tests/platform/host/XvfbDisplay.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/SimMachine.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QTest>


#include <functional>
#include <memory>

namespace {

using testsupport::ChildProcess;
using testsupport::WaitResult;

constexpr int kWaitMs = 10000;

class TTestFrm : public vcl::TForm {
public:
    TTestFrm(vcl::TBorderStyle style, vcl::TBorderIcons icons, int left, int top, int width, int height)
        : vcl::TForm("TTestFrm", style, icons)
    {
        SetCaption("Tessaly");
        SetClientSize(width, height);
        Move(left, top);
    }

    std::vector<win::UINT> commands;

protected:
    void WMSysCommand(win::UINT id) override
    {
        commands.push_back(id);
        DefaultSysCommand(id);
    }
};

// One Xvfb and one Qt application on it for all tests; each test gets a fresh sim machine.
class TFormE2e : public testsupport::SimMachine {
protected:
    static void SetUpTestSuite()
    {
        const auto program = testsupport::FindProgram("Xvfb");
        if (!program)
            return;
        s_log = new testsupport::TempDir;
        s_xvfb = new hosttest::XvfbDisplay(*program, "800x600x24", s_log->Path() / "Xvfb.log");
        if (!s_xvfb->Ready())
            return;
        qputenv("DISPLAY", QByteArray::fromStdString(s_xvfb->Name()));
        qputenv("QT_QPA_PLATFORM", "xcb");
        static int argc = 1;
        static char name[] = "vcl_form_e2e_test";
        static char* argv[] = {name, nullptr};
        s_application = new QApplication(argc, argv);
    }

    static void TearDownTestSuite()
    {
        delete s_application;
        s_application = nullptr;
        delete s_xvfb;
        s_xvfb = nullptr;
        delete s_log;
        s_log = nullptr;
    }

    void SetUp() override
    {
        if (!s_xvfb)
            GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_NE(s_application, nullptr) << s_xvfb->Failure();
        SimMachine::SetUp();
    }

    void TearDown() override
    {
        m_forms.clear();
        if (s_application)
            SimMachine::TearDown();
    }

    TTestFrm& ShowForm(vcl::TBorderStyle style, vcl::TBorderIcons icons, int left, int top, int width, int height)
    {
        m_forms.push_back(std::make_unique<TTestFrm>(style, icons, left, top, width, height));
        TTestFrm& form = *m_forms.back();
        form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        return form;
    }

    // The X root window, grabbed until `ready` holds for it (or the time is up).
    static QImage ScreenWhen(const std::function<bool(const QImage&)>& ready)
    {
        QImage screen;
        // The caller checks the pixels one by one, so a timeout shows which of them is wrong.
        (void)QTest::qWaitFor([&] {
            screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
            return ready(screen);
        }, kWaitMs);
        return screen;
    }

    // Runs xdotool with the arguments while the forms go on handling events.
    static bool Xdotool(const std::vector<std::string>& args)
    {
        const auto program = testsupport::FindProgram("xdotool");
        if (!program)
            return false;
        testsupport::ChildProcess run(*program, args, testsupport::CurrentEnvironment(), s_log->Path() / "xdotool.log");
        std::optional<int> exit;
        return QTest::qWaitFor([&] { return (exit = run.WaitExit(std::chrono::milliseconds(0))).has_value(); },
                               kWaitMs) &&
               exit == 0;
    }

    static bool HasXdotool() { return testsupport::FindProgram("xdotool").has_value(); }

    static std::string Num(int value) { return std::to_string(value); }

    static inline testsupport::TempDir* s_log = nullptr;
    static inline hosttest::XvfbDisplay* s_xvfb = nullptr;
    static inline QApplication* s_application = nullptr;
    std::vector<std::unique_ptr<TTestFrm>> m_forms;
};

const QColor kNavy(0, 0, 128);
const QColor kWhite(255, 255, 255);
const QColor kGrey(192, 192, 192);
const QColor kBlack(0, 0, 0);

TEST_F(TFormE2e, ScreenshotShowsTheFrameInTheSchemeColours)
{
    // The bar's frame at (40, 40): outer 202 x 57, in the default Windows 3.1 colours.
    TTestFrm& bar = ShowForm(vcl::TBorderStyle::bsSingle, vcl::kBiSystemMenu | vcl::kBiMinimize, 40, 40, 200, 36);
    const QPoint caption(40 + 22, 40 + 3);
    QImage screen = ScreenWhen([&](const QImage& image) { return image.pixelColor(caption) == kNavy; });
    EXPECT_EQ(screen.pixelColor(caption), kNavy);
    EXPECT_EQ(screen.pixelColor(40, 40), kBlack);
    EXPECT_EQ(screen.pixelColor(40 + 100, 40 + 19), kBlack) << "the line below the caption";
    EXPECT_EQ(screen.pixelColor(40 + 2, 40 + 2), kGrey) << "the control-menu box";
    EXPECT_EQ(screen.pixelColor(40 + 8, 40 + 9), kWhite) << "the bar of the control-menu box";
    EXPECT_EQ(screen.pixelColor(40 + 19, 40 + 10), kBlack) << "the line right of the control-menu box";
    EXPECT_EQ(screen.pixelColor(40 + 186, 40 + 4), kGrey) << "the minimise box";
    EXPECT_EQ(screen.pixelColor(40 + 191, 40 + 11), kBlack) << "the tip of the minimise arrow";
    EXPECT_EQ(screen.pixelColor(40 + 100, 40 + 40), kGrey) << "the client area";
    bool captionText = false;
    for (int x = 40 + 20; x < 40 + 182 && !captionText; ++x)
        for (int y = 40 + 1; y < 40 + 19 && !captionText; ++y)
            captionText = screen.pixelColor(x, y) == kWhite;
    EXPECT_TRUE(captionText) << "the caption text in white";

    // A dialog shown after it becomes the active window: its thick frame in the caption colour, the
    // bar's caption turns white.
    ShowForm(vcl::TBorderStyle::bsDialog, vcl::kBiSystemMenu, 300, 150, 200, 80);
    screen = ScreenWhen([&](const QImage& image) {
        return image.pixelColor(caption) == kWhite && image.pixelColor(300 + 2, 150 + 60) == kNavy;
    });
    EXPECT_EQ(screen.pixelColor(caption), kWhite);
    EXPECT_EQ(screen.pixelColor(300, 150 + 60), kBlack) << "the dialog's outer line";
    EXPECT_EQ(screen.pixelColor(300 + 2, 150 + 60), kNavy) << "the dialog frame";
    EXPECT_EQ(screen.pixelColor(300 + 4, 150 + 10), kWhite) << "the line around the dialog's caption";
    EXPECT_EQ(screen.pixelColor(300 + 26, 150 + 7), kNavy) << "the dialog's caption";
    EXPECT_EQ(screen.pixelColor(300 + 6, 150 + 6), kGrey) << "the dialog's control-menu box";
    EXPECT_FALSE(bar.isActiveWindow());
}

TEST_F(TFormE2e, RealPointerDragsTheCaptionAndClicksTheBoxes)
{
    if (!HasXdotool())
        GTEST_SKIP() << "xdotool is not installed";
    TTestFrm& form = ShowForm(vcl::TBorderStyle::bsSingle, vcl::kBiSystemMenu | vcl::kBiMinimize, 40, 40, 200, 36);

    // No window manager runs: the form moves itself.
    ASSERT_TRUE(Xdotool({"mousemove", "120", "48", "mousedown", "1", "mousemove", "150", "60", "mousemove", "190",
                         "108", "mouseup", "1"}));
    EXPECT_TRUE(QTest::qWaitFor([&form] { return form.pos() == QPoint(110, 100); }, kWaitMs))
        << "at " << form.x() << ", " << form.y();

    // A click on the control-menu box opens the menu; Escape closes it without a command.
    const QPoint box = form.pos() + QPoint(9, 9);
    ASSERT_TRUE(Xdotool({"mousemove", Num(box.x()), Num(box.y()), "click", "1"}));
    EXPECT_TRUE(QTest::qWaitFor([&form] { return form.SystemMenu()->isVisible(); }, kWaitMs));
    EXPECT_EQ(form.SystemMenu()->pos(), form.pos() + QPoint(1, 19));
    ASSERT_TRUE(Xdotool({"key", "Escape"}));
    EXPECT_TRUE(QTest::qWaitFor([&form] { return !form.SystemMenu()->isVisible(); }, kWaitMs));
    EXPECT_TRUE(form.commands.empty());

    // Alt+Space opens it from the keyboard; the arrow keys and Enter choose Minimize.
    ASSERT_TRUE(Xdotool({"key", "alt+space"}));
    ASSERT_TRUE(QTest::qWaitFor([&form] { return form.SystemMenu()->isVisible(); }, kWaitMs));
    ASSERT_TRUE(Xdotool({"key", "Down", "Return"}));
    EXPECT_TRUE(QTest::qWaitFor([&form] { return !form.commands.empty(); }, kWaitMs));
    EXPECT_EQ(form.commands, std::vector<win::UINT>{win::SC_MINIMIZE});

    form.commands.clear();
    const QPoint minimise = form.pos() + QPoint(191, 9);
    ASSERT_TRUE(Xdotool({"mousemove", Num(minimise.x()), Num(minimise.y()), "click", "1"}));
    EXPECT_TRUE(QTest::qWaitFor([&form] { return !form.commands.empty(); }, kWaitMs));
    EXPECT_EQ(form.commands, std::vector<win::UINT>{win::SC_MINIMIZE});

    // A double-click on the control-menu box closes the form, whose first click opened the menu.
    form.commands.clear();
    ASSERT_TRUE(Xdotool({"mousemove", Num(box.x()), Num(box.y()), "click", "--repeat", "2", "--delay", "60", "1"}));
    EXPECT_TRUE(QTest::qWaitFor([&form] { return !form.isVisible(); }, kWaitMs));
    EXPECT_EQ(form.commands, std::vector<win::UINT>{win::SC_CLOSE});
    EXPECT_FALSE(form.SystemMenu()->isVisible());
}

} // namespace
