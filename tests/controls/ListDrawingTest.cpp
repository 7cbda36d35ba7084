// The pixels of items as the pick list and the tabbed list box draw them.
#include "controls/TLbxTabs.h"
#include "controls/TPickList.h"
#include "platform/vcl/FormFramePainter.h"
#include "platform/win/TabbedText.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// Paints real list widgets and checks single pixels or runs of ink in the result. Colour must run
// first, giving the list a known palette and size; Render then shows it and returns the viewport's
// picture with the origin of item 1. The checks are made on the second row, so drawing that
// ignored the item's own position would be noticed. FirstInk finds where text starts, and InkCount
// how heavy it is.
const QColor kFace(255, 255, 255);
const QColor kInk(0, 0, 0);
const QColor kHighlight(0, 0, 128);
// Red is in none of the palette roles set below, so only the test's own draw handler can have
// painted it.
const QColor kOwn(255, 0, 0);

template <typename List>
void Colour(List& list)
{
    QPalette colours = list.palette();
    colours.setColor(QPalette::Base, kFace);
    colours.setColor(QPalette::Text, kInk);
    colours.setColor(QPalette::Highlight, kHighlight);
    colours.setColor(QPalette::HighlightedText, kFace);
    list.setPalette(colours);
    // Wide enough to hold column 120, where the tests sample the background beyond the short
    // texts.
    list.resize(175, 80);
}

// The list as it shows: item 1 drawn at its place (L, T) in the returned picture.
QImage Render(QListWidget& list, QPoint* itemOrigin)
{
    // The item's rectangle and the grab are taken only after the list is shown and its pending
    // events have run, so that the layout is settled.
    list.show();
    QApplication::processEvents();
    *itemOrigin = list.visualItemRect(list.item(1)).topLeft();
    // Grabs the viewport, not the whole list, so pixels share the coordinates of visualItemRect.
    return list.viewport()->grab().toImage();
}

// Text is smoothed: any dark pixel is ink.
bool IsInk(const QColor& colour) { return qGray(colour.rgb()) < 128; }

// The first column from x on in the item's row band that holds ink.
int FirstInk(const QImage& image, int x, int top, int height)
{
    // Columns form the outer loop, so the leftmost ink wins whatever its height.
    for (; x < image.width(); ++x)
        for (int y = top; y < top + height; ++y)
            if (IsInk(image.pixelColor(x, y)))
                return x;
    // No ink gives -1, which fails the lower bounds the callers check.
    return -1;
}

int InkCount(const QImage& image, QRect band)
{
    int count = 0;
    // QRect's right and bottom are the last pixels inside it, hence <=.
    for (int x = band.left(); x <= band.right(); ++x)
        for (int y = band.top(); y <= band.bottom(); ++y)
            count += IsInk(image.pixelColor(x, y));
    return count;
}

TEST(ListDrawingTest, CheckBoxCrossAndBackgroundOfEachStyle)
{
    struct Case {
        TSelectedStyle style;
        bool selected;
        QPoint offset; // from the item's top-left corner
        QColor colour;
        const char* what;
    };
    // Offsets (2, 1) to (15, 14) are the box's corners: 2 + 14 - 1 = 15 across and 1 + 14 - 1 = 14
    // down. Column 16 is the first one outside.
    const Case cases[] = {
        {TSelectedStyle::psCheckbox, false, {2, 1}, kInk, "box's top-left corner"},
        {TSelectedStyle::psCheckbox, false, {15, 14}, kInk, "box's last pixel, 14 by 14"},
        {TSelectedStyle::psCheckbox, false, {16, 8}, kFace, "right of the box"},
        {TSelectedStyle::psCheckbox, false, {8, 7}, kFace, "no cross unselected"},
        {TSelectedStyle::psCheckbox, true, {8, 7}, kInk, "cross, first line"},
        {TSelectedStyle::psCheckbox, true, {8, 8}, kInk, "cross, second line"},
        {TSelectedStyle::psCheckbox, true, {14, 13}, kInk, "first line's last pixel"},
        {TSelectedStyle::psCheckbox, true, {5, 8}, kFace, "inside the box off the cross"},
        {TSelectedStyle::psCheckbox, true, {120, 8}, kFace, "background kept when selected"},
        {TSelectedStyle::psBoldText, true, {120, 8}, kFace, "bold style keeps the background"},
        {TSelectedStyle::psStandard, true, {120, 8}, kHighlight, "standard style highlights"},
        {TSelectedStyle::psOwnerDraw, true, {120, 8}, kHighlight, "base drawing highlights"},
        {TSelectedStyle::psOwnerDraw, false, {120, 8}, kFace, "base drawing fills"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TPickList list(nullptr);
        Colour(list);
        list.setSelectionMode(QAbstractItemView::MultiSelection);
        list.SetSelectedStyle(c.style);
        list.addItems({"first", "i"});
        list.item(1)->setSelected(c.selected);
        QPoint origin;
        const QImage image = Render(list, &origin);
        EXPECT_EQ(image.pixelColor(origin + c.offset), c.colour);
    }
}

TEST(ListDrawingTest, OwnerDrawStyleHandsTheItemToOnDrawItem)
{
    TPickList list(nullptr);
    Colour(list);
    list.SetSelectedStyle(TSelectedStyle::psOwnerDraw);
    std::vector<int> drawn;
    list.SetOnDrawItem([&](QPainter& canvas, int index, QRect rect, QStyle::State) {
        drawn.push_back(index);
        canvas.fillRect(rect, kOwn);
    });
    list.addItems({"first", "second"});
    QPoint origin;
    const QImage image = Render(list, &origin);
    EXPECT_EQ(image.pixelColor(origin + QPoint(120, 8)), kOwn);
    // Looks for item 1 anywhere in the record, because painting may call the handler for other
    // items and more than once.
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), 1), drawn.end());
    EXPECT_EQ(list.WindowStyle() & win::LBS_OWNERDRAWFIXED, win::LBS_OWNERDRAWFIXED);
    list.SetSelectedStyle(TSelectedStyle::psStandard);
    // The whole value is compared, so leaving the style must also clear the owner-draw bit.
    EXPECT_EQ(list.WindowStyle(), win::LBS_USETABSTOPS);
}

TEST(ListDrawingTest, BoldStyleDrawsSelectedItemsBoldEvenWithABoldFont)
{
    TPickList list(nullptr);
    Colour(list);
    // The list's font is bold already, so the selected row must come out heavier than plain bold.
    // Both rows hold the same text, which leaves the drawing as the only difference in ink.
    QFont bold = list.font();
    bold.setBold(true);
    list.setFont(bold);
    list.setSelectionMode(QAbstractItemView::MultiSelection);
    list.SetSelectedStyle(TSelectedStyle::psBoldText);
    list.addItems({"WWWWWW", "WWWWWW"});
    list.item(1)->setSelected(true);
    QPoint origin;
    const QImage image = Render(list, &origin);
    // Inside each item's rectangle, off the dotted focus rectangle.
    const QRect plain = list.visualItemRect(list.item(0)).adjusted(1, 1, -1, -1);
    const QRect selected = list.visualItemRect(list.item(1)).adjusted(1, 1, -1, -1);
    // This works because the bold style keeps the white background. A highlight of (0, 0, 128) has
    // a gray value of 20, below 128, and would itself count as ink.
    EXPECT_GT(InkCount(image, selected), InkCount(image, plain));
}

TEST(ListDrawingTest, TabsJumpToStopsCountedFromTheListsLeftEdge)
{
    TPickList pickList(nullptr);
    Colour(pickList);
    pickList.SetTabStops("10");
    pickList.addItems({"", "a\tb"});
    QPoint origin;
    QImage image = Render(pickList, &origin);
    const int ave = win::AveCharWidth(pickList.fontMetrics());
    // "a" starts at L+H+4; "b" at 10 average widths from the left edge, not from the text.
    EXPECT_GE(FirstInk(image, 20, origin.y(), 16), 20);
    // The two spare pixels allow for the blank edge of the glyph.
    EXPECT_LE(FirstInk(image, 20, origin.y(), 16), 22);
    // The next search starts past the end of "a", so the first ink it meets is "b".
    const int aEnd = 20 + pickList.fontMetrics().horizontalAdvance("a");
    EXPECT_GE(FirstInk(image, aEnd + 1, origin.y(), 16), 10 * ave);
    EXPECT_LT(FirstInk(image, aEnd + 1, origin.y(), 16), 11 * ave);

    TLbxTabs tabs(nullptr);
    Colour(tabs);
    // One stop of 40 units, at four units to an average width, is ten widths: 60 pixels if the
    // width is 6.
    tabs.SetTabStop(1, 40);
    tabs.addItems({"", "a\tb\tc"});
    image = Render(tabs, &origin);
    // Dialog units count in the system font's average width, not the list's own.
    const int stop = 40 * win::AveCharWidth(QFontMetrics(vcl::FormFramePainter::CaptionFont())) / 4;
    ASSERT_NE(stop, 40 * win::AveCharWidth(tabs.fontMetrics()) / 4) << "the two fonts tell the units apart";
    const int bStart = FirstInk(image, 2 + tabs.fontMetrics().horizontalAdvance("a") + 1, origin.y(), 10);
    EXPECT_GE(bStart, stop);
    EXPECT_LT(bStart, stop + 3);
    // Only one stop was set, yet "c" must land at twice its distance, so the stop repeats: 60 for
    // "b" gives 120 for "c".
    const int cStart = FirstInk(image, stop + tabs.fontMetrics().horizontalAdvance("b") + 1, origin.y(), 10);
    EXPECT_GE(cStart, 2 * stop);
    EXPECT_LT(cStart, 2 * stop + 3);
}

} // namespace
