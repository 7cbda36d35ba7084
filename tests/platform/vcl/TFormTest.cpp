// Forms on the offscreen platform: registration, sizes, the system menu, mouse and keyboard on
// the non-client area, modal showing, closing and help.
#include "platform/vcl/TForm.h"

#include "platform/vcl/SystemMenuPopup.h"
#include "platform/win/Menu.h"
#include "platform/win/Window.h"
#include "platform/win/WindowRegistry.h"
#include "tests/support/SimMachine.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <stdexcept>
#include <vector>

namespace {

using vcl::FrameHit;
using vcl::TBorderStyle;

// A form that records what reaches its handlers.
class TTestFrm : public vcl::TForm {
public:
    // The tests below lean on these values: the caption "Test", a client area of 200 by 40 and an
    // outer position of (50, 60). Changing one of them shifts the expected sizes and points.
    explicit TTestFrm(TBorderStyle style = TBorderStyle::bsSingle,
                      vcl::TBorderIcons icons = vcl::kBiSystemMenu | vcl::kBiMinimize)
        : vcl::TForm("TTestFrm", style, icons)
    {
        SetCaption("Test");
        SetClientSize(200, 40);
        Move(50, 60);
    }

    // Command ids in the order they arrived. Tests compare the whole vector, so a command sent
    // twice fails as surely as one that is missing.
    std::vector<win::UINT> commands;
    std::vector<int> helpContexts;
    // The answer that FormCloseQuery gives. Tests flip it while the form is up, even from inside a
    // modal loop.
    bool allowClose = true;
    int closeQueries = 0;
    int closes = 0;

protected:
    // The id is noted before the default handling runs, so it is on record even when that handling
    // closes or minimises the form. Without the call to DefaultSysCommand the commands would be
    // recorded but would have no effect, and the tests that expect a minimised or closed form
    // would fail.
    void WMSysCommand(win::UINT id) override
    {
        commands.push_back(id);
        DefaultSysCommand(id);
    }
    // Counts the asking, not the closing: a refused close and a session-end query raise
    // closeQueries as well, while closes stays as it was.
    void FormCloseQuery(bool& canClose) override
    {
        ++closeQueries;
        canClose = allowClose;
    }
    void FormClose() override { ++closes; }
    void HelpRequested(int context) override { helpContexts.push_back(context); }
};

// Holds at most one form as the fixture's own. Tests that need other settings or a second form
// make theirs as locals beside it.
class TFormTest : public testsupport::SimMachine {
protected:
    // The form is destroyed first, while the simulated machine it was made on is still up; the
    // base class is torn down only afterwards.
    void TearDown() override
    {
        m_form.reset();
        SimMachine::TearDown();
    }

    // Makes, shows and activates the fixture's form. The new form is built before the assignment
    // deletes the one held so far, so a second call leaves references from the first one dangling.
    // The wait is checked with EXPECT because an ASSERT macro cannot return from a function that
    // has a result.
    TTestFrm& ShowForm(TBorderStyle style = TBorderStyle::bsSingle,
                       vcl::TBorderIcons icons = vcl::kBiSystemMenu | vcl::kBiMinimize)
    {
        m_form = std::make_unique<TTestFrm>(style, icons);
        m_form->show();
        m_form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
        return *m_form;
    }

    // Null until the form has a native window, so ShowForm must come first. Mouse events sent to
    // the QWindow pass through Qt's own window-level delivery instead of going straight to one
    // widget.
    QWindow* Window() const { return m_form->windowHandle(); }

    // The centre of a part of the non-client area, in the form's coordinates.
    QPoint Centre(FrameHit part) const
    {
        const vcl::FormFrame& frame = m_form->Frame();
        const QSize outer = m_form->size();
        switch (part) {
        case FrameHit::SysMenu:
            return frame.SysMenuRect(outer).center();
        case FrameHit::MinButton:
            return frame.MinButtonRect(outer).center();
        // A part other than the two boxes falls through to the caption text, so Centre has no
        // answer of its own for the maximise box.
        default:
            return frame.CaptionTextRect(outer).center();
        }
    }

    // Reads the menu kept for the window, not the popup built from it. FALSE asks for the menu as
    // it stands; in the Windows API, TRUE would reset it to the default.
    std::vector<win::MenuItem> StoredMenu() const
    {
        return win::GetMenuItems(win::GetSystemMenu(m_form->Handle(), win::FALSE));
    }

    std::unique_ptr<TTestFrm> m_form;
};

TEST_F(TFormTest, RegistersUnderItsClassNameAndDispatchesSystemCommands)
{
    // QPointer turns null when the form is deleted. That is why the handle is copied to hwnd,
    // which the checks after the deletion still need.
    QPointer<TTestFrm> form = new TTestFrm;
    const win::HWND hwnd = form->Handle();
    ASSERT_NE(hwnd, 0u);
    EXPECT_EQ(win::WindowOf(form), hwnd);
    char name[30] = {};
    // The result is the length of the name without its terminating zero: "TTestFrm" has 8
    // characters.
    EXPECT_EQ(win::GetClassName(hwnd, name, sizeof name), 8);
    EXPECT_STREQ(name, "TTestFrm");

    // The command id travels in the third field. The same message is dispatched again after the
    // deletion, when its handle no longer names a window and the result must be 0.
    const win::MSG msg{hwnd, win::WM_SYSCOMMAND, 101, 0, 0, {}};
    win::DispatchMessage(&msg);
    EXPECT_EQ(form->commands, std::vector<win::UINT>{101});

    delete form;
    // A form that is gone leaves neither a window nor a procedure behind.
    EXPECT_EQ(win::GetClassName(hwnd, name, sizeof name), 0);
    EXPECT_EQ(win::DispatchMessage(&msg), 0);
}

TEST_F(TFormTest, AHiddenFormGetsItsWindowOnlyWhenAskedForItsHandleOrShown)
{
    TTestFrm asked;
    TTestFrm shown;
    for (const TTestFrm* form : {&asked, &shown}) {
        // WindowOf only looks the form up and reports 0 when there is no window. Handle() would
        // create one and so spoil the check.
        EXPECT_EQ(win::WindowOf(form), 0u);
        // This is Qt's own mark for a widget that has its native window, so it shows that neither
        // construction nor the sizing and moving in it created one.
        EXPECT_FALSE(form->testAttribute(Qt::WA_WState_Created));
    }

    const win::HWND hwnd = asked.Handle();
    EXPECT_NE(hwnd, 0u);
    // A second call must hand back the window made by the first, since callers may keep the
    // handle.
    EXPECT_EQ(asked.Handle(), hwnd);
    EXPECT_EQ(win::WindowOf(&asked), hwnd);

    shown.show();
    char name[30] = {};
    // Looked up with WindowOf, so that showing alone must have registered the window; Handle() on
    // the last line then has to agree with it.
    EXPECT_EQ(win::GetClassName(win::WindowOf(&shown), name, sizeof name), 8);
    EXPECT_STREQ(name, "TTestFrm");
    EXPECT_EQ(shown.Handle(), win::WindowOf(&shown));
}

// A form that notes when its controls are made and when it is shown.
class THookedFrm : public vcl::TForm {
public:
    // Centring on the screen makes the position recorded in FormShow tell whether the form was
    // already placed when the handler ran.
    THookedFrm() : vcl::TForm("THookedFrm", TBorderStyle::bsDialog, vcl::kBiSystemMenu)
    {
        SetPosition(vcl::TPosition::poScreenCenter);
        SetClientSize(100, 50);
    }

    int controlsMade = 0;
    // Starts as true so that the test's check for false also fails if CreateControls never ran.
    bool visibleWhenMade = true;
    // One position for each showing. It is stored before FormShow may throw, so a failing showing
    // is counted too.
    std::vector<QPoint> shownAt;
    bool failShowing = false;

protected:
    // The line edit belongs to the client area and is deleted with it. A second run of this method
    // would add a second one, which the test would find by counting the children.
    void CreateControls() override
    {
        ++controlsMade;
        visibleWhenMade = isVisible();
        new QLineEdit(ClientArea());
    }
    void FormShow() override
    {
        shownAt.push_back(pos());
        if (failShowing)
            throw std::runtime_error("cannot show");
    }
};

TEST_F(TFormTest, ControlsAreMadeOnceBeforeTheFirstShowingAndFormShowRunsAtEachShowing)
{
    // Set before the form is shown, because the centred position is worked out from this size.
    m_host.SetScreenSize(800, 600);
    THookedFrm form;
    (void)form.Handle();
    EXPECT_EQ(form.controlsMade, 0) << "neither creation nor the handle makes the controls";
    EXPECT_TRUE(form.findChildren<QLineEdit*>().isEmpty());
    EXPECT_TRUE(form.shownAt.empty());

    form.show();
    EXPECT_EQ(form.controlsMade, 1);
    EXPECT_FALSE(form.visibleWhenMade) << "made before the window is mapped";
    EXPECT_EQ(form.findChildren<QLineEdit*>().size(), 1);
    // The dialog frame adds 8 to the width and 28 to the height, so a client area of 100 by 50
    // gives 108 by 78 and the form lands at ((800 - 108) / 2, (600 - 78) / 2) = (346, 261).
    const QPoint centred((800 - form.width()) / 2, (600 - form.height()) / 2);
    EXPECT_EQ(form.shownAt, std::vector<QPoint>{centred}) << "FormShow runs once the form is placed";

    form.hide();
    // From here FormShow throws. The exception must not come out of show(), or it would end the
    // test; it has to turn up as an error box instead.
    form.failShowing = true;
    form.show();
    EXPECT_EQ(form.controlsMade, 1) << "made once";
    EXPECT_EQ(form.shownAt.size(), 2u);
    EXPECT_TRUE(form.isVisible()) << "a failing FormShow leaves the form shown";
    // Asserted, not just expected, because the next line indexes the first box.
    ASSERT_EQ(m_host.Boxes().size(), 1u);
    EXPECT_EQ(m_host.Boxes()[0].text, "cannot show") << "shown in the application's error box";
}

TEST_F(TFormTest, WindowProcedureClosesOnWmCloseAndAsksTheCloseQueryAtSessionEnd)
{
    TTestFrm& form = ShowForm();
    // Sends a bare message to the form's window procedure and hands back that procedure's result,
    // which for WM_QUERYENDSESSION is the form's answer.
    const auto send = [&form](win::UINT message) {
        const win::MSG msg{form.Handle(), message, 0, 0, 0, {}};
        return win::DispatchMessage(&msg);
    };
    form.allowClose = false;
    EXPECT_EQ(send(win::WM_QUERYENDSESSION), win::FALSE);
    form.allowClose = true;
    EXPECT_EQ(send(win::WM_QUERYENDSESSION), win::TRUE);
    // Asking is not closing.
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.closes, 0);

    // allowClose is true again by now, so the query lets the form close.
    send(win::WM_CLOSE);
    EXPECT_FALSE(form.isVisible());
    // Two queries came from the session-end messages and one from WM_CLOSE; only the last led to
    // FormClose.
    EXPECT_EQ(form.closeQueries, 3);
    EXPECT_EQ(form.closes, 1);
    // WM_CLOSE closes the form directly and does not pass through WMSysCommand, unlike Alt+F4 or
    // the system menu.
    EXPECT_TRUE(form.commands.empty());
}

TEST_F(TFormTest, ClientSizeGivesTheOuterSizeOfEitherBorder)
{
    struct Row {
        TBorderStyle style;
        QSize outer;
        QPoint clientOrigin;
    };
    // The client area is 200 by 40. The single border adds 1 left, 1 right, 20 above and 1 below,
    // giving 202 by 61. The dialog border adds 4 left, 4 right, 24 above and 4 below, giving 208
    // by 68. The origin is the left and top share.
    const Row rows[] = {{TBorderStyle::bsSingle, {202, 61}, {1, 20}}, {TBorderStyle::bsDialog, {208, 68}, {4, 24}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(int(row.style));
        TTestFrm form(row.style);
        EXPECT_EQ(form.size(), row.outer);
        EXPECT_EQ(form.ClientArea()->geometry(), QRect(row.clientOrigin, QSize(200, 40)));
        EXPECT_EQ(form.ClientWidth(), 200);
        EXPECT_EQ(form.ClientHeight(), 40);
        // Left and Top are those of the outer frame as given to Move, not shifted by the client
        // area's origin.
        EXPECT_EQ(form.Left(), 50);
        EXPECT_EQ(form.Top(), 60);
        // The user cannot size either border.
        EXPECT_EQ(form.minimumSize(), form.maximumSize());
    }
    // Changing the border keeps the client area.
    TTestFrm form(TBorderStyle::bsSingle);
    // The style changes after the size was set, so the outer size must grow from 202 by 61 to 208
    // by 68 around an unchanged client area.
    form.SetBorderStyle(TBorderStyle::bsDialog);
    EXPECT_EQ(form.size(), QSize(208, 68));
    EXPECT_EQ(form.ClientWidth(), 200);
    // The form paints its own frame, so the window has to stay without one from the platform when
    // the style changes.
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::FramelessWindowHint));
}

TEST_F(TFormTest, ASizingFormKeepsItsClientAreaInTheFrameAndMaximisesByItsBox)
{
    TTestFrm form(TBorderStyle::bsSizeable, vcl::kBiSystemMenu | vcl::kBiMinimize | vcl::kBiMaximize);
    // The sizing frame takes 4 on each side, 23 above and 4 below: 200 + 8 and 40 + 27.
    EXPECT_EQ(form.size(), QSize(208, 67));
    EXPECT_LT(form.minimumSize().width(), form.maximumSize().width());
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.resize(400, 300);
    // The frame keeps its thickness while the client area takes up the change: 400 - 8 = 392 and
    // 300 - 27 = 273.
    EXPECT_EQ(form.ClientArea()->geometry(), QRect(4, 23, 392, 273));
    // Over the frame the pointer shows the arrows of the edges a drag would move.
    const std::pair<QPoint, Qt::CursorShape> cursors[] = {
        {{1, 150}, Qt::SizeHorCursor},   {{200, 298}, Qt::SizeVerCursor}, {{398, 298}, Qt::SizeFDiagCursor},
        {{398, 1}, Qt::SizeBDiagCursor}, {{200, 10}, Qt::ArrowCursor},
    };
    // At 400 by 300 the points lie on the left edge, the bottom edge, the lower right corner, the
    // upper right corner and the caption. The two corners need opposite diagonals, and the caption
    // has to bring back the plain arrow.
    for (const auto& [point, shape] : cursors) {
        QTest::mouseMove(&form, point);
        EXPECT_EQ(form.cursor().shape(), shape) << point.x() << "," << point.y();
    }
    EXPECT_EQ(form.ClientArea()->cursor().shape(), Qt::ArrowCursor);
    const QRect box = form.Frame().MaxButtonRect(form.size());
    QTest::mouseClick(&form, Qt::LeftButton, {}, box.center());
    EXPECT_TRUE(form.isMaximized());
    // A click on the box goes through WMSysCommand like a menu choice, so a form that overrides it
    // sees the box as well.
    EXPECT_EQ(form.commands.back(), win::SC_MAXIMIZE);
    // The layout must follow a size the window was given by maximising, not only one set through
    // resize.
    EXPECT_EQ(form.ClientArea()->geometry(), form.Frame().ClientRect(form.size()));
    QTest::mouseClick(&form, Qt::LeftButton, {}, box.center());
    EXPECT_FALSE(form.isMaximized());
}

TEST_F(TFormTest, SystemMenuGreysStandardItemsForTheStateAndKeepsAppendedFlags)
{
    TTestFrm& form = ShowForm();
    const win::HMENU menu = win::GetSystemMenu(form.Handle(), win::FALSE);
    win::AppendMenu(menu, win::MF_SEPARATOR, 0, nullptr);
    win::AppendMenu(menu, win::MF_STRING | win::MF_CHECKED, 104, "Always on &Top");
    win::AppendMenu(menu, win::MF_STRING | win::MF_GRAYED, 105, "Help");
    // A copy of the items taken before the first opening, to compare with at the end.
    const std::vector<win::MenuItem> stored = StoredMenu();

    struct Seen {
        QString text;
        bool enabled;
        bool checked;
    };
    // Reads the popup as it is now, so it has to be called after each opening. Separators become
    // "-" to keep their place in the list.
    const auto seen = [&form] {
        std::vector<Seen> actions;
        for (const QAction* action : form.SystemMenu()->actions())
            actions.push_back({action->isSeparator() ? "-" : action->text(), action->isEnabled(), action->isChecked()});
        return actions;
    };
    // Restore and Minimize trade places with the minimised state: exactly one of them is enabled.
    // Size and Maximize stay grey in both, as the form has a fixed border and no maximise box. The
    // last three rows are the items the test appended, with their own flags.
    const auto expect = [](const std::vector<Seen>& actions, bool minimised) {
        const std::vector<Seen> wanted{{"&Restore", minimised, false}, {"&Move", true, false},
                                       {"&Size", false, false},        {"Mi&nimize", !minimised, false},
                                       {"Ma&ximize", false, false},    {"-", true, false},
                                       {"&Close\tAlt+F4", true, false}, {"-", true, false},
                                       {"Always on &Top", true, true}, {"Help", false, false}};
        // A failed ASSERT here leaves only this lambda, not the test, but it does keep the loop
        // from reading past a shorter list.
        ASSERT_EQ(actions.size(), wanted.size());
        for (std::size_t i = 0; i < wanted.size(); ++i) {
            SCOPED_TRACE(wanted[i].text.toStdString());
            EXPECT_EQ(actions[i].text, wanted[i].text);
            // For separators only the position counts; their enabled and checked states mean
            // nothing to the user.
            if (wanted[i].text != "-") {
                EXPECT_EQ(actions[i].enabled, wanted[i].enabled);
                EXPECT_EQ(actions[i].checked, wanted[i].checked);
            }
        }
    };

    form.ShowSystemMenu(false);
    EXPECT_TRUE(form.SystemMenu()->isVisible());
    expect(seen(), false);
    form.SystemMenu()->hide();

    form.showMinimized();
    // Opened afresh after the state changed, since that is when the greying is worked out.
    form.ShowSystemMenu(false);
    expect(seen(), true);
    form.SystemMenu()->hide();

    // Greying is decided for each opening; the window's stored menu is left as it was.
    const std::vector<win::MenuItem> after = StoredMenu();
    ASSERT_EQ(after.size(), stored.size());
    for (std::size_t i = 0; i < stored.size(); ++i)
        EXPECT_EQ(after[i].flags, stored[i].flags) << stored[i].text;
}

TEST_F(TFormTest, ADialogsSystemMenuHoldsMoveAndCloseAloneAndDeleteMenuTakesItemsOut)
{
    TTestFrm& form = ShowForm(TBorderStyle::bsDialog, vcl::kBiSystemMenu);
    // The dialog style drops the items for restoring, sizing, minimising and maximising, leaving
    // Move, a separator and Close; an appended item follows directly after them.
    const win::HMENU menu = win::GetSystemMenu(form.Handle(), win::FALSE);
    win::AppendMenu(menu, win::MF_STRING, 104, "&Extra");
    form.ShowSystemMenu(false);
    std::vector<std::string> texts;
    for (const QAction* action : form.SystemMenu()->actions())
        texts.push_back(action->isSeparator() ? "-" : action->text().toStdString());
    form.SystemMenu()->hide();
    EXPECT_EQ(texts, (std::vector<std::string>{"&Move", "-", "&Close\tAlt+F4", "&Extra"}));

    EXPECT_EQ(win::DeleteMenu(menu, 104, win::MF_BYCOMMAND), win::TRUE);
    EXPECT_EQ(win::DeleteMenu(menu, 104, win::MF_BYCOMMAND), win::FALSE) << "gone already";
    // Positions count from 0. With item 104 gone the menu is Move, separator, Close, so position 1
    // is the separator; afterwards two items are left and position 5 is out of range.
    EXPECT_EQ(win::DeleteMenu(menu, 1, win::MF_BYPOSITION), win::TRUE) << "the separator";
    EXPECT_EQ(win::DeleteMenu(menu, 5, win::MF_BYPOSITION), win::FALSE);
    // A handle that names no menu must give FALSE even though SC_MOVE does exist in the real one.
    EXPECT_EQ(win::DeleteMenu(menu + 1000, win::SC_MOVE, win::MF_BYCOMMAND), win::FALSE) << "no such menu";
    std::vector<win::UINT> ids;
    for (const win::MenuItem& item : StoredMenu())
        ids.push_back(item.id);
    // Read from the stored menu, which shows that DeleteMenu changed the window's own menu and
    // that the failed calls removed nothing.
    EXPECT_EQ(ids, (std::vector<win::UINT>{win::SC_MOVE, win::SC_CLOSE}));
}

TEST_F(TFormTest, MinimiseBoxSendsScMinimizeOnlyWhenReleasedOverIt)
{
    TTestFrm& form = ShowForm();
    const QPoint box = Centre(FrameHit::MinButton);

    // Pressed, then let go away from the box: nothing happens, as with any push button.
    QTest::mousePress(Window(), Qt::LeftButton, {}, box);
    // The pointer leaves the box while the button is down. What decides is the place of the
    // release, so the press alone must not have sent anything.
    QTest::mouseMove(Window(), Centre(FrameHit::Caption));
    QTest::mouseRelease(Window(), Qt::LeftButton, {}, Centre(FrameHit::Caption));
    EXPECT_TRUE(form.commands.empty());

    QTest::mouseClick(Window(), Qt::LeftButton, {}, box);
    // Exactly one command in all: the broken-off press above left nothing pending that this click
    // could set off.
    EXPECT_EQ(form.commands, std::vector<win::UINT>{win::SC_MINIMIZE});
    EXPECT_TRUE(form.isMinimized());
}

TEST_F(TFormTest, ControlBoxOpensTheMenuOnAClickAndClosesTheFormOnADoubleClick)
{
    TTestFrm& form = ShowForm();
    const QPoint box = Centre(FrameHit::SysMenu);

    QTest::mouseClick(Window(), Qt::LeftButton, {}, box);
    EXPECT_TRUE(form.SystemMenu()->isVisible());
    // The menu hangs from the box's lower left corner.
    EXPECT_EQ(form.SystemMenu()->pos(), form.mapToGlobal(QPoint(1, 19)));
    EXPECT_TRUE(form.commands.empty());
    // A later click on the box closes the menu again without a command.
    QTest::mouseClick(Window(), Qt::LeftButton, {}, box);
    // The click that closes the menu must not count as a fresh click on the box, or the menu would
    // open again at once.
    EXPECT_FALSE(form.SystemMenu()->isVisible());
    EXPECT_TRUE(form.commands.empty());
    EXPECT_TRUE(form.isVisible());

    QTest::mouseDClick(Window(), Qt::LeftButton, {}, box);
    // Whatever the first half of the double click does to the menu, only the close command may
    // come out, and the menu must not outlive the form's closing.
    EXPECT_EQ(form.commands, std::vector<win::UINT>{win::SC_CLOSE});
    EXPECT_FALSE(form.SystemMenu()->isVisible());
    // One query and one FormClose: the double click must not run the closing twice.
    EXPECT_EQ(form.closeQueries, 1);
    EXPECT_EQ(form.closes, 1);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(TFormTest, AltSpaceOpensTheMenuWithItsFirstItemLitAndEscapeClosesIt)
{
    TTestFrm& form = ShowForm();
    QTest::keyClick(&form, Qt::Key_Space, Qt::AltModifier);
    vcl::SystemMenuPopup* menu = form.SystemMenu();
    ASSERT_TRUE(menu->isVisible());
    // Restore is greyed on a normal window, so Move is the first item that can be chosen.
    ASSERT_NE(menu->activeAction(), nullptr);
    // ItemId gives the command id kept with the action, so the check does not hang on the item's
    // text.
    EXPECT_EQ(vcl::SystemMenuPopup::ItemId(menu->activeAction()), win::SC_MOVE);
    // Sent to the menu, not the form, since the open popup is what takes the keys.
    QTest::keyClick(menu, Qt::Key_Escape);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_TRUE(form.commands.empty());
}

// Alt pressed and let go alone lights the control-menu box, inverted; Down then opens the menu
// and puts the box out. Escape puts it out with no menu, and an Alt that went with another key
// lights nothing.
TEST_F(TFormTest, AltAloneLightsTheControlMenuBoxForTheKeyThatFollows)
{
    TTestFrm& form = ShowForm();
    // One pixel in from the box's corner, where its plain face is painted and not the mark drawn
    // on it.
    const QPoint controlBox = form.Frame().SysMenuRect(form.size()).topLeft() + QPoint(1, 1);
    // Read from the unlit form, so the test holds for whatever face colour the scheme gives.
    const QColor face = form.grab().toImage().pixelColor(controlBox);
    // Each channel is taken from 255: a face of (192, 192, 192) would light up as (63, 63, 63).
    const QColor inverted(255 - face.red(), 255 - face.green(), 255 - face.blue());
    // A press and a release with no other key between them. The box can only be lit at the
    // release, because until then another key may still join the Alt.
    const auto alt = [&] {
        QTest::keyPress(&form, Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(&form, Qt::Key_Alt);
    };
    // Grabs the form anew at each call; a kept image would show the box as it was before the keys.
    const auto box = [&] { return form.grab().toImage().pixelColor(controlBox); };
    // lit is the colour expected of the box after the keys, menu whether the system menu is then
    // open.
    struct Case {
        const char* name;
        std::function<void()> keys;
        QColor lit;
        bool menu;
    };
    const Case cases[] = {
        {"Alt", alt, inverted, false},
        {"Alt, Escape", [&] { alt(); QTest::keyClick(&form, Qt::Key_Escape); }, face, false},
        {"Alt+X", [&] {
             // X comes while Alt is held, so the later release of Alt ends a key combination and
             // must leave the box dark.
             QTest::keyPress(&form, Qt::Key_Alt, Qt::AltModifier);
             QTest::keyClick(&form, Qt::Key_X, Qt::AltModifier);
             QTest::keyRelease(&form, Qt::Key_Alt);
         }, face, false},
        {"Alt, Down", [&] { alt(); QTest::keyClick(&form, Qt::Key_Down); }, face, true},
    };
    // The cases share one form, so each has to end with the menu closed and the box out. When the
    // menu is open the first Escape goes to it, and the second goes to the form.
    for (const Case& c : cases) {
        c.keys();
        EXPECT_EQ(box(), c.lit) << c.name;
        EXPECT_EQ(form.SystemMenu()->isVisible(), c.menu) << c.name;
        if (form.SystemMenu()->isVisible())
            QTest::keyClick(form.SystemMenu(), Qt::Key_Escape);
        // Escape ends a lit box that the case left.
        QTest::keyClick(&form, Qt::Key_Escape);
    }
    EXPECT_TRUE(form.commands.empty());
}

TEST_F(TFormTest, ChosenMenuItemReachesWMSysCommandWithItsId)
{
    TTestFrm& form = ShowForm();
    const win::HMENU menu = win::GetSystemMenu(form.Handle(), win::FALSE);
    win::AppendMenu(menu, win::MF_SEPARATOR, 0, nullptr);
    win::AppendMenu(menu, win::MF_STRING, 101, "Configuration...");
    win::AppendMenu(menu, win::MF_STRING, 104, "Always on &Top");

    // By its mnemonic from the keyboard.
    QTest::keyClick(&form, Qt::Key_Space, Qt::AltModifier);
    // With the menu open the mnemonic works without Alt: T is the letter after the ampersand in
    // "Always on &Top".
    QTest::keyClick(form.SystemMenu(), Qt::Key_T);
    EXPECT_FALSE(form.SystemMenu()->isVisible());
    EXPECT_EQ(form.commands, std::vector<win::UINT>{104});

    // With the arrow keys: from Move down past the greyed Size to Minimize.
    form.commands.clear();
    // Opening from the keyboard lights Move, so a single Down reaches Minimize, because greyed
    // items are passed over.
    QTest::keyClick(&form, Qt::Key_Space, Qt::AltModifier);
    QTest::keyClick(form.SystemMenu(), Qt::Key_Down);
    QTest::keyClick(form.SystemMenu(), Qt::Key_Return);
    EXPECT_EQ(form.commands, std::vector<win::UINT>{win::SC_MINIMIZE});
    // The command really minimised the form. It must be back on the screen and active before the
    // box can be clicked.
    form.showNormal();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

    // By the mouse.
    form.commands.clear();
    QTest::mouseClick(Window(), Qt::LeftButton, {}, Centre(FrameHit::SysMenu));
    vcl::SystemMenuPopup* popup = form.SystemMenu();
    QAction* configuration = nullptr;
    // Found by its id and not by its place, so the test does not depend on how many standard items
    // come first.
    for (QAction* action : popup->actions())
        if (vcl::SystemMenuPopup::ItemId(action) == 101)
            configuration = action;
    ASSERT_NE(configuration, nullptr);
    // The item's rectangle is in the popup's own coordinates, so the click is sent to the popup.
    QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(configuration).center());
    EXPECT_EQ(form.commands, std::vector<win::UINT>{101});
}

TEST_F(TFormTest, AltF4SendsScClose)
{
    TTestFrm& form = ShowForm();
    QTest::keyClick(&form, Qt::Key_F4, Qt::AltModifier);
    // The keys give the same command as the menu's Close item, so a form's WMSysCommand can act on
    // it before the default handling closes the form.
    EXPECT_EQ(form.commands, std::vector<win::UINT>{win::SC_CLOSE});
    EXPECT_FALSE(form.isVisible());
}

TEST_F(TFormTest, DraggingTheCaptionMovesTheWindowByTheDragDistance)
{
    TTestFrm& form = ShowForm();
    const QPoint start = form.pos();
    const QPoint grip = Centre(FrameHit::Caption);
    // The grip's place on the screen at the press. The drag is measured from here, because the
    // same point in window coordinates shifts as soon as the window moves.
    const QPoint pressedAt = form.mapToGlobal(grip);
    QTest::mousePress(Window(), Qt::LeftButton, {}, grip);
    // Each move is given where the pointer is on the screen, in the window's coordinates of that moment.
    for (const QPoint delta : {QPoint(5, 3), QPoint(40, 25), QPoint(-30, 70)})
        QTest::mouseMove(Window(), form.mapFromGlobal(pressedAt + delta));
    // The deltas are totals from the press, not steps. After (5, 3) the window has moved by that
    // much, so the pointer at (40, 25) lies at grip + (35, 22) inside it. The window ends at the
    // last delta, not at the sum of the three.
    QTest::mouseRelease(Window(), Qt::LeftButton, {}, form.mapFromGlobal(pressedAt + QPoint(-30, 70)));
    EXPECT_EQ(form.pos(), start + QPoint(-30, 70));
    EXPECT_TRUE(form.commands.empty());

    // Moves after the release leave the window where it is.
    QTest::mouseMove(Window(), grip + QPoint(10, 10));
    // Had the drag still been on, the pointer's new place would have pulled the window along.
    EXPECT_EQ(form.pos(), start + QPoint(-30, 70));
}

TEST_F(TFormTest, MoveCommandMovesByArrowKeysUntilEnterOrBackOnEscape)
{
    struct Row {
        Qt::Key end;
        QPoint moved;
    };
    // An arrow key moves the window by 8 pixels: two Rights and one Up give (16, -8). Return keeps
    // that, Escape goes back to where the command began. Each row starts with a new form.
    for (const Row& row : {Row{Qt::Key_Return, {16, -8}}, Row{Qt::Key_Escape, {0, 0}}}) {
        SCOPED_TRACE(row.end);
        TTestFrm& form = ShowForm();
        const QPoint start = form.pos();
        const win::MSG msg{form.Handle(), win::WM_SYSCOMMAND, win::SC_MOVE, 0, 0, {}};
        win::DispatchMessage(&msg);
        for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Up})
            QTest::keyClick(&form, key);
        // The window follows each key at once, before Return or Escape decides whether the move
        // stays.
        EXPECT_EQ(form.pos(), start + QPoint(16, -8));
        QTest::keyClick(&form, row.end);
        EXPECT_EQ(form.pos(), start + row.moved);
        // The keys are the form's own again.
        QTest::keyClick(&form, Qt::Key_Left);
        EXPECT_EQ(form.pos(), start + row.moved);
        // Keys must go to the focused widget again; a grab left behind would keep them from the
        // rest of the application.
        EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
    }
}

TEST_F(TFormTest, SizeCommandPicksAnEdgeByTheFirstArrowAndMovesItByTheNextUntilEnterOrBackOnEscape)
{
    TTestFrm form(TBorderStyle::bsSizeable, vcl::kBiSystemMenu | vcl::kBiMinimize | vcl::kBiMaximize);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QRect start = form.geometry();
    // Right picks the right edge, Right widens by a step, Up picks the top edge, Up raises it.
    const QRect sized = start.adjusted(0, -8, 8, 0);
    // Both passes use one form. The second starts from the size the first one kept, which is why
    // it compares with before and not with start.
    for (const Qt::Key end : {Qt::Key_Return, Qt::Key_Escape}) {
        SCOPED_TRACE(end);
        const QRect before = form.geometry();
        const win::MSG msg{form.Handle(), win::WM_SYSCOMMAND, win::SC_SIZE, 0, 0, {}};
        win::DispatchMessage(&msg);
        for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Up, Qt::Key_Up})
            QTest::keyClick(&form, key);
        // Four keys change the size by only two steps, since the first arrow in a new direction
        // merely picks the edge.
        EXPECT_EQ(form.geometry(), before.adjusted(0, -8, 8, 0));
        QTest::keyClick(&form, end);
        EXPECT_EQ(form.geometry(), end == Qt::Key_Escape ? before : before.adjusted(0, -8, 8, 0));
        // The client area has to fit the frame after an undone sizing as well as after a kept one.
        EXPECT_EQ(form.ClientArea()->geometry(), form.Frame().ClientRect(form.size()));
        EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
    }
    EXPECT_EQ(form.geometry(), sized) << "the first sizing kept, the second undone";
    // The left edge stops where the window reaches its smallest width.
    const win::MSG msg{form.Handle(), win::WM_SYSCOMMAND, win::SC_SIZE, 0, 0, {}};
    win::DispatchMessage(&msg);
    // The first key picks the left edge and the other 99 push it to the right by 8 each. That is
    // up to 792 pixels for a window 216 wide, far more than enough to reach the smallest width.
    for (int i = 0; i < 100; ++i)
        QTest::keyClick(&form, i == 0 ? Qt::Key_Left : Qt::Key_Right);
    QTest::keyClick(&form, Qt::Key_Return);
    EXPECT_EQ(form.width(), form.minimumWidth());
    // Once the width can shrink no further the edge must stop; going on would push the whole
    // window to the right.
    EXPECT_EQ(form.geometry().right(), sized.right());
}

TEST_F(TFormTest, ShowModalReturnsTheResultSetWhileItRuns)
{
    TTestFrm form(TBorderStyle::bsDialog, vcl::kBiSystemMenu);
    // during runs inside the modal loop, and result is what ShowModal must then return.
    struct Row {
        const char* name;
        std::function<void()> during;
        int result;
    };
    const Row rows[] = {
        {"OK", [&form] { form.SetModalResult(vcl::mrOk); }, vcl::mrOk},
        {"Cancel", [&form] { form.SetModalResult(vcl::mrCancel); }, vcl::mrCancel},
        {"closed from the system menu",
         [&form] {
             const win::MSG msg{form.Handle(), win::WM_SYSCOMMAND, win::SC_CLOSE, 0, 0, {}};
             win::DispatchMessage(&msg);
         },
         vcl::mrCancel},
    };
    // One form serves all the rows, so a result left from one showing must not end or colour the
    // next.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        bool wasModal = false;
        // Queued before ShowModal is called, it fires once the modal loop handles events. The
        // references it holds stay valid because ShowModal does not return until the loop has
        // ended.
        QTimer::singleShot(0, &form, [&] {
            wasModal = form.isVisible() && form.windowModality() == Qt::ApplicationModal
                && QApplication::activeModalWidget() == &form;
            row.during();
        });
        // Should the result never end the loop, closing the form ends it and the check below fails.
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, &form, [&form] { form.close(); });
        guard.start(10000);
        EXPECT_EQ(form.ShowModal(), row.result);
        // A close by the guard could also come back as mrCancel, which two rows expect. A guard
        // still running shows that the row's own action ended the loop.
        EXPECT_TRUE(guard.isActive());
        EXPECT_TRUE(wasModal);
        EXPECT_FALSE(form.isVisible());
        // The modality is put back, so an ordinary show() later does not block the other windows.
        EXPECT_EQ(form.windowModality(), Qt::NonModal);
    }
}

TEST_F(TFormTest, CloseQueryCanRefuseClosingAndKeepsAModalShowingOn)
{
    TTestFrm& form = ShowForm();
    form.allowClose = false;
    // Qt's close() returns false when the close event is refused, which is how the query's answer
    // gets back to the caller.
    EXPECT_FALSE(form.close());
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.closeQueries, 1);
    EXPECT_EQ(form.closes, 0);

    // Hiding is not closing: it runs no FormClose, so the single one counted at the end belongs to
    // the modal showing.
    form.hide();
    std::vector<int> resultsSeen;
    QTimer::singleShot(0, &form, [&] {
        // The close query is asked within this call, so the outcome can be read on the very next
        // line.
        form.SetModalResult(vcl::mrOk);
        // Refused: the result is cleared and the form stays up.
        resultsSeen.push_back(form.ModalResult());
        // Visibility is stored as 1 or 0 so that it fits in one vector with the result. The checks
        // are made after the loop has ended.
        resultsSeen.push_back(form.isVisible() ? 1 : 0);
        form.allowClose = true;
        form.SetModalResult(vcl::mrOk);
    });
    EXPECT_EQ(form.ShowModal(), vcl::mrOk);
    EXPECT_EQ(resultsSeen, (std::vector<int>{vcl::mrNone, 1}));
    EXPECT_EQ(form.closes, 1);
}

TEST_F(TFormTest, ScreenCentreIsTakenEachTimeTheFormIsShown)
{
    m_host.SetScreenSize(800, 600);
    TTestFrm form(TBorderStyle::bsDialog, vcl::kBiSystemMenu);
    form.SetPosition(vcl::TPosition::poScreenCenter);
    form.show();
    // The outer size is 208 by 68, so the first showing lands at (296, 266) and the second, on the
    // smaller screen, at (216, 206).
    EXPECT_EQ(form.pos(), QPoint((800 - 208) / 2, (600 - 68) / 2));
    form.hide();
    // Moved away while hidden, so the second showing has to place the form itself and cannot pass
    // by keeping the old position.
    form.Move(0, 0);
    m_host.SetScreenSize(640, 480);
    form.show();
    EXPECT_EQ(form.pos(), QPoint((640 - 208) / 2, (480 - 68) / 2));
}

TEST_F(TFormTest, F1AsksForTheFocusedControlsHelpContextElseTheForms)
{
    TTestFrm& form = ShowForm();
    form.SetHelpContext(1004);
    auto* withOwn = new QLineEdit(form.ClientArea());
    auto* without = new QLineEdit(form.ClientArea());
    // The context is attached to the control from outside, so a plain Qt widget can have one
    // without being derived from.
    vcl::TForm::SetControlHelpContext(withOwn, 1021);
    // Qt keeps a child added to a visible parent hidden until it is shown, and a hidden widget
    // cannot take the focus.
    withOwn->show();
    without->show();

    without->setFocus();
    QTest::keyClick(without, Qt::Key_F1);
    withOwn->setFocus();
    QTest::keyClick(withOwn, Qt::Key_F1);
    // The first F1 finds no context on its control and falls back to the form's 1004; the second
    // takes the control's own 1021.
    EXPECT_EQ(form.helpContexts, (std::vector<int>{1004, 1021}));
}

TEST_F(TFormTest, PaintsTheCaptionInTheSchemeColoursOfWinIni)
{
    // A colour scheme as Control Panel writes it, with CRLF line ends and blanks around the names.
    m_dir.Write("prefix/drive_c/WINDOWS/WIN.INI",
                "[windows]\r\nBeep=yes\r\n\r\n[colors]\r\n ActiveTitle = 128 0 64\r\nTitleText=255 255 0\r\n"
                "InactiveTitle=0 128 128\r\nButtonFace=160 160 164\r\n");
    // The form is made only after WIN.INI was written, so the colours are there when it reads
    // them.
    TTestFrm& form = ShowForm();
    // Close to the corner of the caption, where the bar's background is expected and not a letter
    // of the title.
    const QPoint plainCaption = form.Frame().CaptionTextRect(form.size()).topLeft() + QPoint(2, 2);
    const QPoint controlBox = form.Frame().SysMenuRect(form.size()).topLeft() + QPoint(1, 1);
    const QPoint minArrowTip = form.Frame().MinButtonRect(form.size()).topLeft() + QPoint(8, 10);

    QImage active = form.grab().toImage();
    EXPECT_EQ(active.pixelColor(plainCaption), QColor(128, 0, 64));
    // The outermost pixel is the black frame line, which is not among the colours set in the file.
    EXPECT_EQ(active.pixelColor(0, 0), QColor(0, 0, 0));
    EXPECT_EQ(active.pixelColor(controlBox), QColor(160, 160, 164));
    EXPECT_EQ(active.pixelColor(minArrowTip), QColor(0, 0, 0));
    EXPECT_EQ(active.pixelColor(form.ClientArea()->geometry().center()), QColor(160, 160, 164));
    // The caption text is written in TitleText somewhere in the caption.
    bool textSeen = false;
    // Where the letters fall depends on the font, so the whole caption is searched. One pixel of
    // the exact text colour is enough, as smoothed edges of letters have mixed colours.
    const QRect text = form.Frame().CaptionTextRect(form.size());
    for (int x = text.left(); x <= text.right() && !textSeen; ++x)
        for (int y = text.top(); y <= text.bottom() && !textSeen; ++y)
            textSeen = active.pixelColor(x, y) == QColor(255, 255, 0);
    EXPECT_TRUE(textSeen);

    // A second active form takes the activation away, and the first one must then paint its
    // caption in InactiveTitle.
    TTestFrm other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_EQ(form.grab().toImage().pixelColor(plainCaption), QColor(0, 128, 128));
}

// What a screen reader would be told about one element, held in a form that can be compared and
// listed in a table.
struct Heard {
    QAccessible::Role role;
    std::string name;
    bool enabled;
    bool checked;
    bool operator==(const Heard&) const = default;
};

// GoogleTest finds this by its name and argument type and uses it in failure messages. The role is
// printed as its number.
void PrintTo(const Heard& h, std::ostream* os)
{
    *os << "{" << int(h.role) << ", \"" << h.name << "\", " << h.enabled << ", " << h.checked << "}";
}

std::vector<Heard> Children(QAccessibleInterface* parent)
{
    std::vector<Heard> heard;
    for (int i = 0; i < parent->childCount(); ++i) {
        QAccessibleInterface* child = parent->child(i);
        // The state holds disabled, so it is turned round to give enabled. The flags are
        // bit-fields, hence the explicit bool for checked.
        heard.push_back({child->role(), child->text(QAccessible::Name).toStdString(), !child->state().disabled,
                         bool(child->state().checked)});
    }
    return heard;
}

// Qt caches the interface and owns it, so callers must not delete it. Asking twice for one form
// gives the same pointer, which the comparisons by address rely on.
QAccessibleInterface* FormInterface(vcl::TForm& form) { return QAccessible::queryAccessibleInterface(&form); }

TEST_F(TFormTest, AFormIsAWindowNamedByItsCaptionWithTheBoxesOfItsFrameBeforeItsClientArea)
{
    using R = QAccessible::Role;
    struct Case {
        TBorderStyle style;
        vcl::TBorderIcons icons;
        R role;
        std::vector<Heard> children;
    };
    // The client area comes last in each case and has no name of its own.
    const Heard client{R::Client, "", true, false};
    const Case cases[] = {
        {TBorderStyle::bsSingle, vcl::kBiSystemMenu | vcl::kBiMinimize, R::Window,
         {{R::ButtonMenu, "System", true, false}, {R::PushButton, "Minimize", true, false}, client}},
        {TBorderStyle::bsSingle, vcl::kBiSystemMenu | vcl::kBiMinimize | vcl::kBiMaximize, R::Window,
         {{R::ButtonMenu, "System", true, false},
          {R::PushButton, "Minimize", true, false},
          {R::PushButton, "Maximize", true, false},
          client}},
        // The dialog frame has no minimise box, whatever is asked for.
        {TBorderStyle::bsDialog, vcl::kBiSystemMenu | vcl::kBiMinimize, R::Dialog, {{R::ButtonMenu, "System", true, false}, client}},
        {TBorderStyle::bsSingle, vcl::kBiMinimize, R::Window, {{R::PushButton, "Minimize", true, false}, client}},
    };
    for (const Case& c : cases) {
        // Replaces the form of the case before, whose interfaces must not be used from here on.
        ShowForm(c.style, c.icons);
        QAccessibleInterface* form = FormInterface(*m_form);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->role(), c.role);
        EXPECT_EQ(form->text(QAccessible::Name), "Test");
        EXPECT_EQ(Children(form), c.children) << int(c.style) << " " << c.icons;
        for (int i = 0; i < form->childCount(); ++i) {
            // Parent, child and index have to agree, since a screen reader walks the tree in both
            // directions.
            EXPECT_EQ(form->child(i)->parent(), form) << i;
            EXPECT_EQ(form->indexOfChild(form->child(i)), i);
        }
        EXPECT_EQ(form->child(form->childCount() - 1)->object(), m_form->ClientArea());
    }
    // A box lies where the frame draws it: the last form's first box is its minimise box.
    const QRect box = m_form->Frame().MinButtonRect(m_form->size());
    // Accessible rectangles are in screen coordinates, so the frame's rectangle is mapped from the
    // form's.
    EXPECT_EQ(FormInterface(*m_form)->child(0)->rect(), QRect(m_form->mapToGlobal(box.topLeft()), box.size()));
}

TEST_F(TFormTest, TheOpenSystemMenuIsAPopupOfItsItemsUnderTheControlMenuBox)
{
    using R = QAccessible::Role;
    TTestFrm& form = ShowForm();
    const win::HMENU menu = win::GetSystemMenu(form.Handle(), win::FALSE);
    win::AppendMenu(menu, win::MF_SEPARATOR, 0, nullptr);
    win::AppendMenu(menu, win::MF_STRING | win::MF_CHECKED, 104, "Always on &Top");
    win::AppendMenu(menu, win::MF_STRING | win::MF_GRAYED, 105, "&Greyed");
    QAccessibleInterface* box = FormInterface(*m_form)->child(0);
    // The popup is a child of the box only while it is open, and the collapsed and expanded states
    // go with that.
    EXPECT_EQ(box->childCount(), 0) << "no menu while it is closed";
    EXPECT_TRUE(box->state().collapsed);

    QTest::keyClick(&form, Qt::Key_Space, Qt::AltModifier);
    ASSERT_TRUE(form.SystemMenu()->isVisible());
    ASSERT_EQ(box->childCount(), 1);
    EXPECT_TRUE(box->state().expanded);
    QAccessibleInterface* popup = box->child(0);
    EXPECT_EQ(popup->role(), R::PopupMenu);
    EXPECT_EQ(popup->parent(), box);
    // A normal window of fixed size: neither restored, sized nor maximised.
    const std::vector<Heard> expected{
        {R::MenuItem, "Restore", false, false}, {R::MenuItem, "Move", true, false},
        {R::MenuItem, "Size", false, false},    {R::MenuItem, "Minimize", true, false},
        {R::MenuItem, "Maximize", false, false}, {R::Separator, "", true, false},
        {R::MenuItem, "Close", true, false},    {R::Separator, "", true, false},
        {R::CheckBox, "Always on Top", true, true}, {R::MenuItem, "Greyed", false, false}};
    // The names come without the ampersand of the mnemonic and without the "Alt+F4" behind the
    // tab, and a checked item is heard as a check box.
    EXPECT_EQ(Children(popup), expected);
    for (int i = 0; i < popup->childCount(); ++i) {
        EXPECT_EQ(popup->child(i)->parent(), popup);
        EXPECT_EQ(popup->indexOfChild(popup->child(i)), i);
    }
    // Index 6 is Close, whose shortcut comes from the text behind the tab. Index 8 has only a
    // mnemonic, so its accelerator is Alt with that letter, written in the platform's own way.
    EXPECT_EQ(popup->child(6)->text(QAccessible::Accelerator), "Alt+F4");
    EXPECT_EQ(popup->child(8)->text(QAccessible::Accelerator), QKeySequence(Qt::ALT | Qt::Key_T).toString(QKeySequence::NativeText));
    // From the keyboard the first item that can be chosen is lit, and a screen reader hears it as focused.
    EXPECT_TRUE(popup->child(1)->state().focused);
    EXPECT_FALSE(popup->child(0)->state().focused);
    // childAt takes a point on the screen, which is what rect() gives, so the middle of an item
    // must lead back to that item.
    EXPECT_EQ(popup->childAt(popup->child(3)->rect().center().x(), popup->child(3)->rect().center().y()), popup->child(3));

    form.SystemMenu()->hide();
    EXPECT_EQ(box->childCount(), 0);
}

TEST_F(TFormTest, PressingABoxOrAnItemSendsItsCommandAsAClickDoesOnceTheCallHasReturned)
{
    TTestFrm& form = ShowForm();
    const win::HMENU menu = win::GetSystemMenu(form.Handle(), win::FALSE);
    win::AppendMenu(menu, win::MF_STRING, 104, "Always on &Top");
    win::AppendMenu(menu, win::MF_STRING | win::MF_GRAYED, 105, "&Greyed");

    QAccessibleInterface* box = FormInterface(*m_form)->child(0);
    ASSERT_NE(box->actionInterface(), nullptr);
    EXPECT_EQ(box->actionInterface()->actionNames(),
              (QStringList{QAccessibleActionInterface::showMenuAction(), QAccessibleActionInterface::pressAction()}));
    // Showing the menu takes effect within the call, unlike pressing, which waits for the event
    // loop; the next line checks it with no events handled in between.
    box->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    ASSERT_TRUE(form.SystemMenu()->isVisible());
    QAccessibleInterface* popup = box->child(0);
    // Seven standard items and two appended ones with no separator between them, so 104 is at
    // index 7 and the greyed 105 at index 8.
    ASSERT_EQ(popup->childCount(), 9);

    // A greyed item does nothing.
    popup->child(8)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Runs whatever the press may have queued; without it, an empty command list would prove
    // nothing.
    QCoreApplication::processEvents();
    EXPECT_TRUE(form.commands.empty());
    EXPECT_TRUE(form.SystemMenu()->isVisible());

    // The item's command waits until the bus call is answered, then the menu closes and it is sent.
    popup->child(7)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Checked before any events are handled, to show that the command was put off and not sent
    // from inside the call.
    EXPECT_TRUE(form.commands.empty());
    QCoreApplication::processEvents();
    EXPECT_FALSE(form.SystemMenu()->isVisible());
    EXPECT_EQ(form.commands, std::vector<win::UINT>{104});

    // The minimise box posts its command, as the mouse's release on it sends it.
    form.commands.clear();
    // Child 0 is the control-menu box, so the minimise box is child 1 on a form with both.
    QAccessibleInterface* minimize = FormInterface(*m_form)->child(1);
    ASSERT_EQ(minimize->text(QAccessible::Name), "Minimize");
    minimize->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCoreApplication::processEvents();
    EXPECT_EQ(form.commands, std::vector<win::UINT>{win::SC_MINIMIZE});
}

} // namespace
