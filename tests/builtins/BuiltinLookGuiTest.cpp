// The built-in programs' windows on the offscreen platform: each is one of our own framed forms
// in the caption and border it is expected to have, painted in WIN.INI's colours.
#include "builtins/notepad/NotepadWindow.h"
#include "builtins/savers/SaverCatalog.h"
#include "builtins/savers/SaverSetupDialog.h"
#include "builtins/winhelp/THelpViewer.h"
#include "platform/vcl/FormFramePainter.h"
#include "platform/vcl/SystemLook.h"
#include "platform/win/Profile.h"
#include "tests/support/SimMachine.h"

#include <QApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

namespace {

using vcl::TBorderStyle;

constexpr vcl::TBorderIcons kAllBoxes = vcl::kBiSystemMenu | vcl::kBiMinimize | vcl::kBiMaximize;

// Puts a scheme of its own into win.ini for each test. The colours land in palettes that belong to
// the whole application, so they are saved before the change and put back afterwards; otherwise
// later tests in the same process would inherit them.
class BuiltinLook : public testsupport::SimMachine {
protected:
    void SetUp() override
    {
        SimMachine::SetUp();
        m_palette = QApplication::palette();
        m_menuPalette = QApplication::palette("QMenuBar");
        // A scheme unlike the default, so that a window keeping Qt's or the default colours shows.
        win::WritePrivateProfileString("colors", "ButtonFace", "0 128 128", "win.ini");
        win::WritePrivateProfileString("colors", "Menu", "255 255 0", "win.ini");
        // Has to follow the writes, since it is this call that carries the profile's colours over
        // to Qt.
        vcl::ApplySystemColors();
    }
    void TearDown() override
    {
        QApplication::setPalette(m_palette);
        for (const char* menu : {"QMenu", "QMenuBar"})
            QApplication::setPalette(m_menuPalette, menu);
        SimMachine::TearDown();
    }

    QPalette m_palette;
    QPalette m_menuPalette;
};

TEST_F(BuiltinLook, EachProgramsWindowIsOurFrameInTheSchemesColours)
{
    const auto* stars = savers::SaverCatalog::Find("stars");
    ASSERT_NE(stars, nullptr);
    struct Row {
        const char* program;
        std::function<std::unique_ptr<vcl::TForm>()> make;
        std::string caption;
        TBorderStyle style;
        vcl::TBorderIcons icons;
    };
    const Row rows[] = {
        {"notepad", [] { return std::make_unique<notepad::NotepadWindow>(QString()); }, "Untitled - Notepad",
         TBorderStyle::bsSizeable, kAllBoxes},
        {"winhelp", [] { return std::make_unique<winhelp::THelpViewer>(winhelp::HelpFile::Parse("[1] Contents\nText.\n"), "LOOK.HLP", "WINHELP.HLP"); },
         "Contents - Tessaly Help", TBorderStyle::bsSizeable, kAllBoxes},
        {"saver setup", [stars] { return std::make_unique<savers::SaverSetupDialog>(*stars); }, "Star Field Setup",
         TBorderStyle::bsDialog, vcl::kBiSystemMenu},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.program);
        const std::unique_ptr<vcl::TForm> form = row.make();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        EXPECT_TRUE(form->windowFlags().testFlag(Qt::FramelessWindowHint)) << "no frame of the window manager";
        EXPECT_EQ(form->Caption(), row.caption);
        EXPECT_EQ(form->windowTitle().toStdString(), row.caption) << "tools find the window by this name";
        EXPECT_EQ(form->BorderStyle(), row.style);
        EXPECT_EQ(form->BorderIcons(), row.icons);
        const QImage image = form->grab().toImage();
        // The caption band is drawn by the form, in the active or the inactive caption colour.
        const QRect caption = form->Frame().CaptionTextRect(form->size());
        const QColor band = image.pixelColor(caption.left() + 1, caption.top() + 1);
        EXPECT_TRUE(band == vcl::SystemColor(win::COLOR_ACTIVECAPTION) || band == vcl::SystemColor(win::COLOR_INACTIVECAPTION))
            << band.name().toStdString();
        // The client area's own background, around its controls, is the scheme's button face.
        const QPoint client = form->Frame().ClientRect(form->size()).topLeft();
        const QMenuBar* menuBar = form->findChild<QMenuBar*>();
        const QColor expected(menuBar ? QColor(255, 255, 0) : QColor(0, 128, 128));
        EXPECT_EQ(image.pixelColor(client + QPoint(form->ClientWidth() - 3, 2)), expected)
            << (menuBar ? "the menu bar in the Menu colour" : "the dialog face in ButtonFace");
        EXPECT_EQ(form->ClientArea()->palette().color(QPalette::Window), QColor(0, 128, 128));
        if (menuBar) {
            EXPECT_EQ(menuBar->font(), vcl::FormFramePainter::CaptionFont()) << "menus in the caption's font";
        }
        // Buttons carry their words alone, no picture of the desktop's theme.
        for (const QPushButton* button : form->findChildren<QPushButton*>())
            EXPECT_TRUE(button->icon().isNull()) << button->text().toStdString();
    }
}

} // namespace
