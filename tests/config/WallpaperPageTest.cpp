// The Wallpaper page with real files on the sim host: the pick list's rows and marks as loaded
// and saved, the tile mark's click column, the buttons, Activate's writes and the viewer.
#include "config/FileListBox.h"
#include "config/FilePane.h"
#include "config/PictureView.h"
#include "config/TViewFrm.h"
#include "config/TabbedNotebook.h"
#include "config/WallpaperPage.h"
#include "controls/TPickList.h"
#include "platform/context/PlatformContext.h"
#include "platform/dos/DosNamespace.h"
#include "platform/vcl/SystemLook.h"
#include "tests/config/ConfigDlgFixture.h"

#include <QAccessible>
#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {
using configtest::ConfigDlgFixture;
using testsupport::ToCrlf;

// Drives the Wallpaper page through the whole dialog with real mouse and key events. A test first
// writes the settings and picture files, because MakeDialog loads them; Show then runs the given
// steps while the dialog is up and ends it with the given result. What is checked afterwards is
// the saved text, the in-memory rows or WIN.INI. Marks reads the tile marks from the list's
// selection and Tiles reads them from the state's rows, so comparing both shows that the two stay
// in step.
class WallpaperPageTest : public ConfigDlgFixture {
protected:
    void SetUp() override
    {
        ConfigDlgFixture::SetUp();
        // One byte will do, since these files only need to exist; the viewer test writes real
        // bitmaps of its own.
        for (const char* file : {"ARCADE.BMP", "LEAVES.BMP", "FOREST.BMP"})
            m_dir.Write(std::string("prefix/drive_c/WINDOWS/") + file, "x");
    }

    WallpaperPage& Page() { return *m_dialog->Wallpapers(); }
    TPickList& List() { return *Page().BMPLbx(); }
    FileListBox& Files() { return *m_dialog->Files()->FileLBx(); }
    void Turn() { m_dialog->DestNbk()->SetPageIndex(int(DestPage::Wallpaper)); }

    // A press of the left button at x in the row's height.
    void PressRow(int row, int x)
    {
        // The item's rectangle is in viewport coordinates, so the click goes to the viewport and x
        // counts from its left edge, which the tile column tests rely on.
        const QRect place = List().visualItemRect(List().item(row));
        QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, QPoint(x, place.center().y()));
    }
    void ClickFile(const QString& name)
    {
        // The match is exact, so callers pass the lower-case name this list shows, while the pick
        // list's rows keep upper case. The assertion leaves only this helper; the calling test
        // goes on after a failure.
        const auto found = Files().findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        QTest::mouseClick(Files().viewport(), Qt::LeftButton, {}, Files().visualItemRect(found[0]).center());
    }
    // In this multi-selection list a selected item means a tiled wallpaper. The row the buttons
    // act on is the current row, which is separate.
    std::vector<bool> Marks()
    {
        std::vector<bool> marks;
        for (int i = 0; i < List().count(); ++i)
            marks.push_back(List().item(i)->isSelected());
        return marks;
    }
    std::vector<bool> Tiles() const
    {
        std::vector<bool> tiles;
        for (const WallpaperRow& row : m_state.Lists.Wallpapers.Rows())
            tiles.push_back(row.tiled);
        return tiles;
    }
    // The order is Add, Remove, View, Activate; the expected lists in the tests depend on it.
    std::vector<bool> Enabled()
    {
        return {Page().AddBMPBtn()->isEnabled(), Page().RemoveBMPBtn()->isEnabled(), Page().ViewBtn()->isEnabled(),
                Page().ActBMPBtn()->isEnabled()};
    }
    std::string Read(const char* name) const
    {
        const auto& dos = platform::PlatformContext::Current().Dos();
        return testsupport::ReadFile(*dos.ToHost(std::string("C:\\WINDOWS\\") + name));
    }
};

TEST_F(WallpaperPageTest, RowsLoadInKeyOrderWithMarksAndSaveRenumbered)
{
    // The keys are out of order on purpose. Keys 0, 5 and 9 become the rows in that order; 7 drops
    // out because GONE.BMP does not exist, and 151 because the last key read is 150, although its
    // file exists.
    WriteSettings("[Desktop]\n9=C:\\WINDOWS\\FOREST.BMP^2\n0=C:\\WINDOWS\\ARCADE.BMP^1\n"
                  "5=C:\\WINDOWS\\LEAVES.BMP^x\n7=C:\\WINDOWS\\GONE.BMP^1\n151=C:\\WINDOWS\\ARCADE.BMP^0\n");
    // The page shows the current wallpaper from here, without its folder and in lower case.
    m_dir.Write("prefix/drive_c/WINDOWS/WIN.INI", "[Desktop]\r\nWallPaper=C:\\WINDOWS\\LEAVES.BMP\r\n");
    MakeDialog();
    std::vector<QString> texts;
    for (int i = 0; i < List().count(); ++i)
        texts.push_back(List().item(i)->text());
    EXPECT_EQ(texts, (std::vector<QString>{"ARCADE.BMP\tC:\\WINDOWS\\ARCADE.BMP", "LEAVES.BMP\tC:\\WINDOWS\\LEAVES.BMP",
                                           "FOREST.BMP\tC:\\WINDOWS\\FOREST.BMP"}));
    EXPECT_EQ(Marks(), (std::vector<bool>{true, false, true})) << "tile 2 tiles, x does not";
    EXPECT_EQ(Page().WallEdt()->text(), "leaves.bmp");
    EXPECT_EQ(List().TabStops(), "75");
    EXPECT_EQ(List().selectionMode(), QAbstractItemView::MultiSelection);

    Show(
        [&] {
            Turn();
            // x = 5 lies in the tile column, so the press turns the only unmarked row on.
            PressRow(1, 5); // the box of LEAVES.BMP
        },
        vcl::mrOk);
    EXPECT_EQ(Tiles(), (std::vector<bool>{true, true, true}));
    const std::string saved = SettingsText();
    // The gaps in the old keys close up: 0, 5, 9 become 0, 1, 2. FOREST.BMP came in as ^2 and goes
    // out as ^1, since only tiled or not is kept.
    EXPECT_NE(saved.find(ToCrlf("[Desktop]\n0=C:\\WINDOWS\\ARCADE.BMP^1\n1=C:\\WINDOWS\\LEAVES.BMP^1\n"
                                "2=C:\\WINDOWS\\FOREST.BMP^1\n")),
              std::string::npos)
        << saved;
    // Key 151 never became a row, yet it must not survive, so a save that only overwrote the keys
    // it uses would fail here.
    EXPECT_EQ(saved.find("151="), std::string::npos) << saved;
}

TEST_F(WallpaperPageTest, OnlyAPressInTheFirst20PixelsTogglesTheTileMark)
{
    WriteSettings("[Desktop]\n0=C:\\WINDOWS\\ARCADE.BMP^0\n1=C:\\WINDOWS\\LEAVES.BMP^1\n");
    MakeDialog();
    struct Case {
        int row;
        int x;
        std::vector<bool> marks;
    };
    // The cases build on each other, so their order matters. From {false, true}, x = 20 on row 0
    // gives {true, true}, 21 changes nothing and 2 gives {false, true}; then on row 1, 21 changes
    // nothing, 20 gives {false, false} and 120 changes nothing. The column's last toggling pixel
    // is therefore 20.
    const Case cases[] = {
        {0, 20, {true, true}}, {0, 21, {true, true}}, {0, 2, {false, true}},
        {1, 21, {false, true}}, {1, 20, {false, false}}, {1, 120, {false, false}},
    };
    Show(
        [&] {
            Turn();
            for (const Case& c : cases) {
                PressRow(c.row, c.x);
                EXPECT_EQ(Marks(), c.marks) << "row " << c.row << " at x = " << c.x;
                EXPECT_EQ(Tiles(), c.marks) << "the rows follow the list";
                // A press right of the column leaves the mark alone but still makes the row
                // current.
                EXPECT_EQ(List().currentRow(), c.row);
                EXPECT_EQ(Enabled(), (std::vector<bool>{false, true, true, true}));
            }
            // Space on the focused row toggles its mark too.
            List().setFocus();
            // Row 1 is still current from the last case, so its mark goes from false to true.
            QTest::keyClick(&List(), Qt::Key_Space);
            EXPECT_EQ(Tiles(), (std::vector<bool>{false, true}));
        },
        vcl::mrCancel);
    EXPECT_EQ(Tiles(), (std::vector<bool>{false, true})) << "Cancel brings back the marks";
}

TEST_F(WallpaperPageTest, AddRemoveAndTheButtonTable)
{
    WriteSettings("[Desktop]\n0=C:\\WINDOWS\\ARCADE.BMP^0\n1=C:\\WINDOWS\\LEAVES.BMP^1\n2=C:\\WINDOWS\\FOREST.BMP^0\n");
    MakeDialog();
    Show(
        [&] {
            // With nothing picked yet, no button has anything to act on.
            EXPECT_EQ(Enabled(), (std::vector<bool>{false, false, false, false}));
            Turn();
            ClickFile("forest.bmp");
            // A picked file can be added or viewed; Remove and Activate need a row of the pick
            // list.
            EXPECT_EQ(Enabled(), (std::vector<bool>{true, false, true, false}));
            EXPECT_EQ(Page().ViewFileName(), "C:\\WINDOWS\\FOREST.BMP");
            QTest::mouseClick(Page().AddBMPBtn(), Qt::LeftButton);
            QTest::mouseDClick(Files().viewport(), Qt::LeftButton, {},
                               Files().visualItemRect(Files().findItems("forest.bmp", Qt::MatchExactly)[0]).center());
            EXPECT_TRUE(Page().BMPLbxDragOver(&Files()));
            EXPECT_FALSE(Page().BMPLbxDragOver(&List()));
            // The list refuses itself as a drag source, and a drop from it must add nothing. The
            // count below proves it: 3 loaded rows plus button, double-click and one drop make 6.
            Page().BMPLbxDragDrop(&List());
            Page().BMPLbxDragDrop(&Files());
            ASSERT_EQ(List().count(), 6) << "button, double-click and drop each add; no check for duplicates";
            EXPECT_EQ(List().item(5)->text(), "FOREST.BMP\tC:\\WINDOWS\\FOREST.BMP");
            EXPECT_EQ(Marks(), (std::vector<bool>{false, true, false, false, false, false}));

            // x = 60 is clear of the tile column, so this picks the row without changing its mark.
            PressRow(0, 60);
            EXPECT_EQ(Page().ViewFileName(), "C:\\WINDOWS\\ARCADE.BMP");
            QTest::mouseClick(Page().RemoveBMPBtn(), Qt::LeftButton);
            // After a removal Remove stays enabled for the row that took the place, while View and
            // Activate go off.
            EXPECT_EQ(Enabled(), (std::vector<bool>{false, true, false, false}));
            QTest::mouseClick(Page().RemoveBMPBtn(), Qt::LeftButton);
            ASSERT_EQ(List().count(), 4) << "the second Remove took the row that became current";
            EXPECT_EQ(List().item(0)->text(), "FOREST.BMP\tC:\\WINDOWS\\FOREST.BMP");
            // LEAVES.BMP's mark went away with its row; marks kept by index would leave one on
            // FOREST.BMP.
            EXPECT_EQ(Marks(), (std::vector<bool>{false, false, false, false}));
            EXPECT_EQ(m_state.Lists.Wallpapers.Count(), 4);
        },
        vcl::mrOk);
    const std::string saved = SettingsText();
    EXPECT_NE(saved.find(ToCrlf("[Desktop]\n0=C:\\WINDOWS\\FOREST.BMP^0\n1=C:\\WINDOWS\\FOREST.BMP^0\n"
                                "2=C:\\WINDOWS\\FOREST.BMP^0\n3=C:\\WINDOWS\\FOREST.BMP^0\n")),
              std::string::npos)
        << saved;
}

TEST_F(WallpaperPageTest, TheListStopsAt151RowsWhichIsAllALoadReadsBack)
{
    // Keys 0 to 149 fill 150 rows, one short of the limit, so the first Add below succeeds without
    // a box and the second is refused. The rows all name one file, which is allowed because
    // duplicates are not checked.
    std::string desktop = "[Desktop]\n";
    for (int i = 0; i < 150; ++i)
        desktop += std::to_string(i) + "=C:\\WINDOWS\\ARCADE.BMP^0\n";
    WriteSettings(desktop);
    MakeDialog();
    ASSERT_EQ(List().count(), 150);
    Show(
        [&] {
            Turn();
            ClickFile("leaves.bmp");
            QTest::mouseClick(Page().AddBMPBtn(), Qt::LeftButton);
            EXPECT_TRUE(m_host.Boxes().empty());
            QTest::mouseClick(Page().AddBMPBtn(), Qt::LeftButton);
            EXPECT_EQ(BoxTexts(), std::vector<std::string>{"You cannot have more than 151 wallpapers!"});
            EXPECT_EQ(m_host.Boxes()[0].kind, host::BoxKind::Information);
        },
        vcl::mrOk);
    EXPECT_EQ(List().count(), 151);
    // A second dialog loads what OK has just saved. The added row went out under key 150, the last
    // one a load reads, so it must come back as the last row.
    MakeDialog();
    EXPECT_EQ(m_state.Lists.Wallpapers.Count(), 151) << "every row saved comes back";
    EXPECT_EQ(m_state.Lists.Wallpapers.Rows().back().line, "LEAVES.BMP\tC:\\WINDOWS\\LEAVES.BMP");
}

TEST_F(WallpaperPageTest, ActivateWritesTheTileValueBeforeSettingTheWallpaper)
{
    WriteSettings("[Desktop]\n0=C:\\WINDOWS\\ARCADE.BMP^1\n1=C:\\WINDOWS\\LEAVES.BMP^0\n");
    // There is no [Desktop] section here, so the order in which Activate's two values arrive can
    // be read from the finished file.
    m_dir.Write("prefix/drive_c/WINDOWS/WIN.INI", "[windows]\r\nScreenSaveActive=0\r\nScreenSaveTimeOut=900\r\n");
    MakeDialog();
    // Drops the calls recorded so far, so that the checks see only those Activate makes.
    m_host.ClearParameterCalls();
    Show(
        [&] {
            Turn();
            QTest::mouseClick(Page().ActBMPBtn(), Qt::LeftButton); // disabled until a row is clicked
            // Called directly to reach the handler's own check, which the disabled button keeps a
            // click from reaching. Exactly one box shows that the click before it did nothing.
            Page().ActBMPBtnClick();
            EXPECT_EQ(BoxTexts(), std::vector<std::string>{"You haven't selected a Wallpaper yet!"});
            EXPECT_TRUE(m_host.ParameterCalls().empty());
            // A picture the machine refuses leaves WIN.INI as it was, the tile key too.
            m_host.SetParametersResult(false);
            PressRow(0, 60);
            QTest::mouseClick(Page().ActBMPBtn(), Qt::LeftButton);
            // The whole file is compared, so a tile key left over from the refused ARCADE.BMP
            // would show up as extra text.
            EXPECT_EQ(Read("WIN.INI"), "[windows]\r\nScreenSaveActive=0\r\nScreenSaveTimeOut=900\r\n");
            m_host.SetParametersResult(true);
            // Forgets the refused attempt; the list checked at the end holds LEAVES.BMP's calls
            // alone.
            m_host.ClearParameterCalls();
            PressRow(1, 60);
            QTest::mouseClick(Page().ActBMPBtn(), Qt::LeftButton);
        },
        vcl::mrCancel);
    // The index of the activated row, counted from 0. It stands although the dialog ends with
    // Cancel.
    EXPECT_EQ(m_state.Settings.LastBMP, 1);
    EXPECT_EQ(Page().WallEdt()->text(), "leaves.bmp");
    // Vectors compare in order: two calls for the same picture, differing only in the last value,
    // 1 before 2.
    const std::vector<host::RecordedParameterCall> calls{{20, 0, "C:\\WINDOWS\\LEAVES.BMP", 1},
                                                         {20, 0, "C:\\WINDOWS\\LEAVES.BMP", 2}};
    EXPECT_EQ(m_host.ParameterCalls(), calls);
    // The tile key went in first, so it stands before the wallpaper the call recorded.
    EXPECT_EQ(Read("WIN.INI"),
              "[windows]\r\nScreenSaveActive=0\r\nScreenSaveTimeOut=900\r\n[Desktop]\r\nTileWallPaper=0\r\n"
              "Wallpaper=C:\\WINDOWS\\LEAVES.BMP\r\n");
}

TEST_F(WallpaperPageTest, ViewSizesTheViewerToThePictureUpToTheScreenLess150)
{
    m_host.SetScreenSize(640, 480);
    struct Case {
        const char* file;
        QSize picture;
        QSize client;
    };
    // Width and height are limited separately, and only once they reach the screen's own size. 640
    // wide becomes 640 - 150 = 490 and 480 high becomes 480 - 150 = 330, while 639 by 479 stays
    // whole although it exceeds 490 by 330.
    const Case cases[] = {
        {"WIDE.BMP", {640, 100}, {490, 100}},
        {"NARROW.BMP", {639, 479}, {639, 479}},
        {"TALL.BMP", {20, 480}, {20, 330}},
    };
    std::string desktop = "[Desktop]\n";
    for (const Case& c : cases) {
        QImage picture(c.picture, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        ASSERT_TRUE(picture.save(QString::fromStdString((WindowsDir() / c.file).string()), "BMP"));
        // The case's index serves as the settings key and, in the loop below, as the row to press,
        // so the two must stay aligned.
        desktop += std::to_string(&c - cases) + "=C:\\WINDOWS\\" + c.file + "^0\n";
    }
    // Left out of the settings; it is reached through the file list later on.
    m_dir.Write("prefix/drive_c/WINDOWS/NOTAPIC.BMP", "not a picture");
    WriteSettings(desktop);
    MakeDialog();
    TViewFrm viewer;
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&viewer)->text(QAccessible::Name), "Image Viewer");
    m_dialog->SetViewFrm(&viewer);
    Show(
        [&] {
            Turn();
            Page().ViewBtnClick();
            EXPECT_EQ(BoxTexts(), std::vector<std::string>{"An image hasn''t been selected yet!"});
            for (const Case& c : cases) {
                PressRow(int(&c - cases), 60);
                QTest::mouseClick(Page().ViewBtn(), Qt::LeftButton);
                EXPECT_TRUE(viewer.isVisible()) << c.file;
                EXPECT_EQ(viewer.ClientHeight(), c.client.height()) << c.file;
                // A picture narrower than its name leaves the caption room for the name and its boxes.
                const int title = QFontMetrics(vcl::SystemFont()).horizontalAdvance(c.file) + 3 * vcl::FormFrame::kButtonSize;
                // TALL.BMP is only 20 pixels wide, less than its caption needs, so for such a
                // picture only a lower bound can be checked.
                if (c.client.width() >= title)
                    EXPECT_EQ(viewer.ClientWidth(), c.client.width()) << c.file;
                else
                    EXPECT_GE(viewer.ClientWidth(), title) << c.file;
                // Centred on the 640 by 480 screen, whose middle is (320, 240), by the outer size
                // with the frame rather than the client size.
                EXPECT_EQ(viewer.pos(), QPoint(320 - viewer.width() / 2, 240 - viewer.height() / 2)) << c.file;
                EXPECT_EQ(viewer.windowTitle(), c.file);
                // The picture keeps its full size even where the window is smaller: WIDE.BMP is
                // still 640 wide in a client area of 490.
                EXPECT_EQ(viewer.BMPImage()->Picture().size(), c.picture);
            }
            EXPECT_EQ(QAccessible::queryAccessibleInterface(&viewer)->text(QAccessible::Name), "TALL.BMP");
            // The picture reads as an image of the file, not as a nameless filler.
            QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(viewer.BMPImage());
            EXPECT_EQ(picture->role(), QAccessible::Graphic);
            EXPECT_EQ(picture->text(QAccessible::Name), "TALL.BMP");
            // The viewer takes the keys while the dialog is up: Escape closes it, not the dialog.
            EXPECT_TRUE(QTest::qWaitForWindowActive(&viewer));
            QTest::keyClick(&viewer, Qt::Key_Escape);
            EXPECT_TRUE(m_dialog->isVisible());
            EXPECT_FALSE(viewer.isVisible()) << "Escape closes the viewer";

            // A file that is no picture: the loader's error, and the viewer stays as it was.
            ClickFile("notapic.bmp");
            QTest::mouseClick(Page().ViewBtn(), Qt::LeftButton);
            EXPECT_FALSE(viewer.isVisible());
            // The failed load must not touch the caption, which still names the last picture
            // shown.
            EXPECT_EQ(viewer.windowTitle(), "TALL.BMP");
            // The first box is the one for no selection at the start; the second comes from the
            // failed load.
            ASSERT_EQ(m_host.Boxes().size(), 2u);
            EXPECT_EQ(m_host.Boxes()[1].kind, host::BoxKind::AppError);
        },
        vcl::mrCancel);
}

} // namespace
