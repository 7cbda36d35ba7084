// The non-client metrics and hit test of forms, and the greying rules of the system menu.
#include "platform/vcl/FormFrame.h"
#include "platform/vcl/SystemMenuPopup.h"

#include <gtest/gtest.h>

#include <ostream>

namespace vcl {

// GoogleTest finds this printer through the enum's own namespace, so a failed hit test shows a
// name instead of a number. The integer value of the hit picks the entry, so the table has to keep
// the enum's order, and a new enumerator needs a name here too.
std::ostream& operator<<(std::ostream& out, FrameHit hit)
{
    static const char* const names[] = {"Nowhere", "Client", "Caption", "SysMenu", "MinButton", "MaxButton", "Border"};
    return out << names[int(hit)];
}

} // namespace vcl

namespace {

using vcl::FormFrame;
using vcl::FrameHit;
using vcl::TBorderStyle;

TEST(FormFrame, OuterSizeIsTheClientSizeWithTheFrameAndCaption)
{
    // Each row is read in both directions: the client size has to give the outer size, and the
    // outer size has to give back the client size and its origin.
    struct Row {
        TBorderStyle style;
        QSize client;
        QSize outer;
        QPoint clientOrigin;
    };
    // A single border is one line around, the caption 18 rows with a line below it; a dialog frame
    // is four pixels thick and sets its caption off with one more line; a sizing frame is four
    // pixels thick with the caption right inside it.
    const Row rows[] = {
        {TBorderStyle::bsSingle, {36, 36}, {38, 57}, {1, 20}},
        {TBorderStyle::bsSingle, {200, 0}, {202, 21}, {1, 20}},
        {TBorderStyle::bsDialog, {298, 190}, {306, 218}, {4, 24}},
        {TBorderStyle::bsDialog, {569, 339}, {577, 367}, {4, 24}},
        {TBorderStyle::bsSizeable, {630, 450}, {638, 477}, {4, 23}},
    };
    // The heights add up from the top. For the single border, 1 line, 18 caption rows, 1 line, 36
    // client rows and 1 line make 57, with the client starting at row 20. For the dialog, 4 + 1 +
    // 18 + 1 put the client at row 24, and 190 rows and a 4-pixel frame end it at 218. For the
    // sizing frame, 4 + 18 + 1 give row 23, and 450 + 4 more give 477.
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "style " << int(row.style) << " client " << row.client.width() << "x"
                                        << row.client.height());
        const FormFrame frame(row.style, vcl::kBiSystemMenu | vcl::kBiMinimize);
        EXPECT_EQ(frame.OuterSize(row.client), row.outer);
        EXPECT_EQ(frame.ClientSize(row.outer), row.client);
        EXPECT_EQ(frame.ClientRect(row.outer), QRect(row.clientOrigin, row.client));
    }
}

TEST(FormFrame, BoxesSitAtTheCaptionEndsWithTheTextBetweenThem)
{
    // An outer width of 202 leaves 200 pixels of caption between the side lines, at x 1 to 200.
    // The rectangles below are in the window's outer coordinates, so they include the border
    // offset.
    const QSize outer(202, 57);
    const FormFrame bar(TBorderStyle::bsSingle, vcl::kBiSystemMenu | vcl::kBiMinimize);
    EXPECT_EQ(bar.CaptionRect(outer), QRect(1, 1, 200, 18));
    EXPECT_EQ(bar.CaptionLine(outer), QRect(1, 19, 200, 1));
    EXPECT_EQ(bar.SysMenuRect(outer), QRect(1, 1, 18, 18));
    // The button is flush with the caption's right end: it covers x 183 to 200, the last 18
    // columns inside the border.
    EXPECT_EQ(bar.MinButtonRect(outer), QRect(183, 1, 18, 18));
    EXPECT_TRUE(bar.MaxButtonRect(outer).isNull());
    // One separator line after the control-menu box and one before the button.
    EXPECT_EQ(bar.CaptionTextRect(outer), QRect(20, 1, 162, 18));

    // With both boxes the maximise box takes the outermost place and the minimise box moves left
    // past a separator: 183 - 1 - 18 = 164. Another separator at 163 leaves the text x 20 to 162,
    // which is 143 pixels.
    const FormFrame both(TBorderStyle::bsSingle, vcl::kBiSystemMenu | vcl::kBiMinimize | vcl::kBiMaximize);
    EXPECT_EQ(both.MaxButtonRect(outer), QRect(183, 1, 18, 18));
    EXPECT_EQ(both.MinButtonRect(outer), QRect(164, 1, 18, 18));
    EXPECT_EQ(both.CaptionTextRect(outer), QRect(20, 1, 143, 18));

    // A dialog frame has a control-menu box only, inside the caption's own line.
    const FormFrame dialog(TBorderStyle::bsDialog, vcl::kBiSystemMenu | vcl::kBiMinimize | vcl::kBiMaximize);
    // The style overrules the icons: the dialog was given both box icons but reports neither.
    EXPECT_FALSE(dialog.HasMinimize());
    EXPECT_FALSE(dialog.HasMaximize());
    // The box starts at 5 because the 4-pixel frame is followed by the caption's own line. The
    // text starts after the box and a separator, 5 + 18 + 1 = 24, and runs to x 300. With no
    // button on the right there is no second separator to subtract, so the width is 277.
    EXPECT_EQ(dialog.SysMenuRect(QSize(306, 218)), QRect(5, 5, 18, 18));
    EXPECT_EQ(dialog.CaptionTextRect(QSize(306, 218)), QRect(24, 5, 277, 18));

    // Without icons no box or separator takes room, so the text gets the whole caption.
    const FormFrame plain(TBorderStyle::bsSingle, 0);
    EXPECT_TRUE(plain.SysMenuRect(outer).isNull());
    EXPECT_EQ(plain.CaptionTextRect(outer), plain.CaptionRect(outer));
}

TEST(FormFrame, TheSizingFrameMovesTheEdgesNearThePointAndBothAtTheCorners)
{
    // An empty edge set means that the point does not size the window.
    struct Row {
        QPoint point;
        Qt::Edges edges;
    };
    // With this size the right corner zones start at x 300 - 22 = 278 and the bottom ones at y 200
    // - 22 = 178. That is why (299, 180) moves two edges while (298, 177) moves the right one
    // alone. On the left, x 21 is the last corner column and 22 is already plain top edge.
    const QSize outer(300, 200);
    // The corner zones reach the frame and a box's width (22 pixels) along each side.
    const Row rows[] = {
        {{0, 100}, Qt::LeftEdge},
        {{299, 100}, Qt::RightEdge},
        {{150, 2}, Qt::TopEdge},
        {{150, 199}, Qt::BottomEdge},
        {{1, 1}, Qt::LeftEdge | Qt::TopEdge},
        {{21, 0}, Qt::LeftEdge | Qt::TopEdge},
        {{22, 0}, Qt::TopEdge},
        {{299, 180}, Qt::RightEdge | Qt::BottomEdge},
        {{298, 177}, Qt::RightEdge},
        {{150, 10}, {}},
        {{150, 100}, {}},
    };
    const FormFrame sizing(TBorderStyle::bsSizeable, vcl::kBiSystemMenu | vcl::kBiMinimize | vcl::kBiMaximize);
    EXPECT_TRUE(sizing.Resizable());
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.point.x() << "," << row.point.y());
        EXPECT_EQ(sizing.SizingEdges(outer, row.point), row.edges);
    }
    // The dialog frame is as thick as the sizing frame, so the same left-edge point shows that the
    // style decides and not the thickness.
    const FormFrame dialog(TBorderStyle::bsDialog, vcl::kBiSystemMenu);
    EXPECT_FALSE(dialog.Resizable());
    EXPECT_EQ(dialog.SizingEdges(outer, {0, 100}), Qt::Edges{}) << "a dialog frame is not sized";
}

TEST(FormFrame, HitTestNamesThePartUnderEachPoint)
{
    // The rows give the client size, but the points are in outer coordinates, with (0, 0) at the
    // window's top left corner.
    struct Row {
        TBorderStyle style;
        vcl::TBorderIcons icons;
        QSize client;
        QPoint point;
        FrameHit hit;
    };
    const auto single = TBorderStyle::bsSingle;
    const auto dialog = TBorderStyle::bsDialog;
    const auto barIcons = vcl::kBiSystemMenu | vcl::kBiMinimize;
    // The points sit on both sides of each boundary. Separators and the line below the caption
    // count as caption, as at (19, 10) and (100, 19). In the narrow bar, outer width 38, the
    // button covers x 19 to 36 and its separator falls on 18, the last column of the control-menu
    // box; the separator wins there, so that point is caption.
    const Row rows[] = {
        // The bar with room for its caption: outer 202 x 57.
        {single, barIcons, {200, 36}, {0, 0}, FrameHit::Border},
        {single, barIcons, {200, 36}, {1, 1}, FrameHit::SysMenu},
        {single, barIcons, {200, 36}, {18, 18}, FrameHit::SysMenu},
        {single, barIcons, {200, 36}, {19, 10}, FrameHit::Caption},
        {single, barIcons, {200, 36}, {100, 10}, FrameHit::Caption},
        {single, barIcons, {200, 36}, {182, 10}, FrameHit::Caption},
        {single, barIcons, {200, 36}, {183, 10}, FrameHit::MinButton},
        {single, barIcons, {200, 36}, {200, 18}, FrameHit::MinButton},
        {single, barIcons, {200, 36}, {100, 19}, FrameHit::Caption},
        {single, barIcons, {200, 36}, {1, 20}, FrameHit::Client},
        {single, barIcons, {200, 36}, {200, 55}, FrameHit::Client},
        {single, barIcons, {200, 36}, {201, 30}, FrameHit::Border},
        {single, barIcons, {200, 36}, {100, 56}, FrameHit::Border},
        {single, barIcons, {200, 36}, {202, 10}, FrameHit::Nowhere},
        {single, barIcons, {200, 36}, {-1, 10}, FrameHit::Nowhere},
        // The bar before its buttons are built is narrower than its two boxes: the button keeps its place.
        {single, barIcons, {36, 36}, {10, 5}, FrameHit::SysMenu},
        {single, barIcons, {36, 36}, {18, 5}, FrameHit::Caption},
        {single, barIcons, {36, 36}, {19, 5}, FrameHit::MinButton},
        {single, barIcons, {36, 36}, {36, 5}, FrameHit::MinButton},
        // Without a control-menu box its corner is caption to drag by.
        {single, vcl::kBiMinimize, {200, 36}, {5, 5}, FrameHit::Caption},
        // A dialog, outer 306 x 218: the thick frame, the caption's white line, no minimise box.
        {dialog, barIcons, {298, 190}, {2, 100}, FrameHit::Border},
        {dialog, barIcons, {298, 190}, {3, 10}, FrameHit::Border},
        {dialog, barIcons, {298, 190}, {4, 10}, FrameHit::Caption},
        {dialog, barIcons, {298, 190}, {5, 5}, FrameHit::SysMenu},
        {dialog, barIcons, {298, 190}, {295, 10}, FrameHit::Caption},
        {dialog, barIcons, {298, 190}, {150, 23}, FrameHit::Caption},
        {dialog, barIcons, {298, 190}, {4, 24}, FrameHit::Client},
        {dialog, barIcons, {298, 190}, {301, 213}, FrameHit::Client},
        {dialog, barIcons, {298, 190}, {302, 213}, FrameHit::Border},
        {dialog, barIcons, {298, 190}, {150, 214}, FrameHit::Border},
    };
    for (const Row& row : rows) {
        const FormFrame frame(row.style, row.icons);
        // The outer size comes from the frame itself, so a wrong metric here also shifts the
        // expected hits, and the failure text prints the size that was used.
        const QSize outer = frame.OuterSize(row.client);
        EXPECT_EQ(frame.HitTest(outer, row.point), row.hit)
            << "style " << int(row.style) << " icons " << row.icons << " outer " << outer.width() << "x"
            << outer.height() << " at (" << row.point.x() << ", " << row.point.y() << ")";
    }
}

TEST(SystemMenuGreying, StandardCommandsFollowTheWindowStateOthersKeepTheirFlags)
{
    using vcl::SystemMenuPopup;
    using vcl::SystemMenuState;
    // The five booleans after the state say which standard commands are enabled, not which are
    // greyed.
    struct Row {
        const char* name;
        SystemMenuState state;
        bool restore, move, size, minimize, maximize;
    };
    // The first two flags of the state are minimised and maximised; the other three describe what
    // the window's frame offers. Restore needs one of the first two. A minimised window can still
    // be moved but not minimised again. A maximised one loses move, size and maximise, although
    // its frame offers sizing and both boxes, and keeps minimise.
    const Row rows[] = {
        {"bar, normal", {false, false, false, true, false}, false, true, false, true, false},
        {"bar, minimised", {true, false, false, true, false}, true, true, false, false, false},
        {"dialog", {false, false, false, false, false}, false, true, false, false, false},
        {"sizeable with both boxes", {false, false, true, true, true}, false, true, true, true, true},
        {"sizeable, maximised", {false, true, true, true, true}, true, false, false, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Runs one menu item through the greying rules for this row's state and reports whether it
        // came out without the grey flag. MF_STRING is zero, so passing it stands for an item
        // stored with no flags.
        const auto enabled = [&row](win::UINT id, win::UINT stored) {
            return !(SystemMenuPopup::EffectiveFlags({id, stored, "x"}, row.state) & win::MF_GRAYED);
        };
        EXPECT_EQ(enabled(win::SC_RESTORE, win::MF_STRING), row.restore);
        EXPECT_EQ(enabled(win::SC_MOVE, win::MF_STRING), row.move);
        EXPECT_EQ(enabled(win::SC_SIZE, win::MF_STRING), row.size);
        EXPECT_EQ(enabled(win::SC_MINIMIZE, win::MF_STRING), row.minimize);
        EXPECT_EQ(enabled(win::SC_MAXIMIZE, win::MF_STRING), row.maximize);
        // The state decides the standard commands, whatever was stored for them.
        EXPECT_EQ(enabled(win::SC_RESTORE, win::MF_GRAYED), row.restore);
        // Close is not decided by the window state: it stays enabled or grey as it was stored, in
        // each of these states.
        EXPECT_TRUE(enabled(win::SC_CLOSE, win::MF_STRING));
        EXPECT_FALSE(enabled(win::SC_CLOSE, win::MF_GRAYED));
        // Items with a program's own id come back with their flags unchanged, the check mark and
        // the greying alike.
        EXPECT_EQ(SystemMenuPopup::EffectiveFlags({104, win::MF_CHECKED, "Always on &Top"}, row.state),
                  win::MF_CHECKED);
        EXPECT_EQ(SystemMenuPopup::EffectiveFlags({105, win::MF_GRAYED | win::MF_CHECKED, "x"}, row.state),
                  win::MF_GRAYED | win::MF_CHECKED);
    }
    // A checked standard item keeps its check mark while its greying changes.
    EXPECT_EQ(SystemMenuPopup::EffectiveFlags({win::SC_MINIMIZE, win::MF_CHECKED, "x"}, SystemMenuState{}),
              win::MF_CHECKED | win::MF_GRAYED);
}

} // namespace
