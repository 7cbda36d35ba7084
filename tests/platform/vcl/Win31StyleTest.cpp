// The Windows 3.1 style's pixels against small pictures of our own, and WIN.INI [colors] in them.
#include "platform/vcl/FormFramePainter.h"
#include "platform/vcl/SystemLook.h"
#include "platform/win/Profile.h"
#include "tests/platform/vcl/Win31Pictures.h"
#include "tests/support/SimMachine.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QStyleOptionComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>

#include <functional>

#include <map>
#include <string>
#include <vector>

namespace {

using namespace win31pictures;

// Each test makes one control at a time on a dialog of its own, grabs its picture and compares
// single pixels or whole reference pictures with the letters' colours. Make() must come first:
// Grab() needs the control it returns, and Face() reads the palette of the dialog it creates. The
// dialog owns the control, so a second Make() in the same test deletes the first control, and the
// pointer to it must not be used again.
class Win31StyleTest : public testsupport::SimMachine {
protected:
    // The dialog and its control are destroyed while the simulated machine still stands; the base
    // class takes that down afterwards.
    void TearDown() override
    {
        m_dialog.reset();
        SimMachine::TearDown();
    }

    // A control on a dialog face in the machine's colours, shown, at the top-left corner.
    template <typename Control>
    Control* Make(QSize size, const char* text = "")
    {
        // Replacing the dialog deletes the previous one together with its control, which is what
        // lets the tests call this in a loop without cleaning up.
        m_dialog = std::make_unique<QWidget>();
        m_dialog->setPalette(vcl::SystemPalette());
        m_dialog->setAutoFillBackground(true);
        // The dialog is 20 pixels larger each way, so the control never fills it.
        m_dialog->resize(size + QSize(20, 20));
        auto* control = new Control(m_dialog.get());
        // Controls that have no setText(), such as the scroll bar, the list and the spin box,
        // compile too; for them the text is ignored.
        if constexpr (requires { control->setText(text); })
            control->setText(text);
        // The geometry is set by hand and no layout is involved, so a button can be as small as
        // the 16x12 picture, whatever size it would ask for itself.
        control->setGeometry(QRect(QPoint(0, 0), size));
        m_dialog->show();
        return control;
    }

    QImage Grab(QWidget* control) const
    {
        // Pending events are handled first, so that changes of state, layout and focus made just
        // before are in the picture. Coordinates in the result are the control's own, with (0, 0)
        // at its top-left corner.
        QApplication::processEvents();
        return control->grab().toImage();
    }

    // This is passed to Compare() as the colour expected wherever a picture has '.', for instance
    // at the four cut corners of a push button.
    QColor Face() const { return m_dialog->palette().color(QPalette::Window); }

    std::unique_ptr<QWidget> m_dialog;
};

TEST_F(Win31StyleTest, PushButtonNormalDefaultAndPressed)
{
    struct Case {
        const char* what;
        bool isDefault;
        bool down;
        const std::vector<std::string>* picture;
    };
    // The buttons have exactly the size of the pictures, 16x12, so the comparison covers the whole
    // control and not only a part of it.
    for (const Case& c : {Case{"normal", false, false, &kButton}, Case{"default", true, false, &kDefaultButton},
                          Case{"pressed", false, true, &kPressedButton}}) {
        SCOPED_TRACE(c.what);
        auto* button = Make<QPushButton>({16, 12});
        // A button with the focus could carry the dotted rectangle, which none of the pictures
        // contains.
        button->setFocusPolicy(Qt::NoFocus);
        button->setDefault(c.isDefault);
        button->setDown(c.down);
        EXPECT_EQ(Compare(Grab(button), *c.picture, Face()), "");
    }
}

// Where the dark pixels of a picture are, inside the button's bevel.
QRect InkBounds(const QImage& image)
{
    // A null rectangle united with another gives the other, so the first dark pixel starts the
    // bounds. The result stays empty when there is no ink, which callers have to check.
    QRect bounds;
    // Four pixels are left out on each side: the black line and the two-pixel bevel take three,
    // and a default button's thicker line takes the fourth. Without this margin the frame itself
    // would count as ink.
    for (int y = 4; y < image.height() - 4; ++y)
        for (int x = 4; x < image.width() - 4; ++x)
            if (qGray(image.pixel(x, y)) < 64)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

TEST_F(Win31StyleTest, PressedLabelMovesOnePixelAndFocusIsADottedRectangleAroundIt)
{
    auto* button = Make<QPushButton>({75, 23}, "OK");
    button->setFocusPolicy(Qt::NoFocus);
    const QImage up = Grab(button);
    button->setDown(true);
    const QImage down = Grab(button);
    // Without ink in the raised button the comparison of the bounds would say nothing about a
    // label.
    ASSERT_FALSE(InkBounds(up).isEmpty());
    EXPECT_EQ(InkBounds(down), InkBounds(up).translated(1, 1));

    // The button is raised again before it takes the focus, so that it differs from the first
    // picture by the focus alone and each changed pixel can be taken for a part of the dotted
    // rectangle.
    button->setDown(false);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setFocus();
    const QImage focused = Grab(button);
    ASSERT_TRUE(button->hasFocus());
    // The focus rectangle is black dots with a gap between any two, enclosing the label.
    QRect dots;
    for (int y = 0; y < focused.height(); ++y) {
        for (int x = 0; x < focused.width(); ++x) {
            if (focused.pixel(x, y) == up.pixel(x, y))
                continue;
            ASSERT_EQ(focused.pixelColor(x, y), kLetters.at('K')) << x << "," << y;
            // Only the neighbour on the right is read: a black dot followed by grey passes, two
            // black dots in a row fail at the first. On the upright sides that neighbour is simply
            // the face beside the line.
            EXPECT_NE(focused.pixel(x + 1, y), focused.pixel(x, y)) << x << "," << y;
            dots |= QRect(x, y, 1, 1);
        }
    }
    // The label's bounds are widened by one pixel each way, so the dots have to stand clear of the
    // ink and not touch it.
    EXPECT_TRUE(dots.contains(InkBounds(up).adjusted(-1, -1, 1, 1))) << "around the label";
    // Three pixels are the black line and the bevel; on this 75x23 button the dots must lie within
    // x 3 to 71 and y 3 to 19.
    EXPECT_TRUE(button->rect().adjusted(3, 3, -3, -3).contains(dots)) << "inside the bevel";
}

TEST_F(Win31StyleTest, CheckBoxShowsACrossAndGreysWhenDisabled)
{
    struct Case {
        const char* what;
        Qt::CheckState state;
        bool enabled;
        const std::vector<std::string>* picture;
    };
    // A disabled checked box and an enabled box in the third state share one picture; only the
    // colour of the label, counted below, tells them apart.
    for (const Case& c : {Case{"on", Qt::Checked, true, &kCheckOn}, Case{"off", Qt::Unchecked, true, &kCheckOff},
                          Case{"greyed", Qt::Checked, false, &kCheckGreyed},
                          Case{"third state", Qt::PartiallyChecked, true, &kCheckGreyed}}) {
        SCOPED_TRACE(c.what);
        auto* box = Make<QCheckBox>({80, 13}, "Wallpaper");
        box->setTristate(c.state == Qt::PartiallyChecked);
        box->setCheckState(c.state);
        box->setEnabled(c.enabled);
        const QImage image = Grab(box);
        // The image is 80 pixels wide, but Compare() reads only as many columns as the picture
        // has, so the label right of the 13-pixel box does not disturb it.
        EXPECT_EQ(Compare(image, *c.picture, Face()), "");
        // The label is written in grey text when disabled, in black otherwise, never smoothed.
        int black = 0, grey = 0;
        // The scan starts at column 16, past the 13-pixel box and a small gap, so the black of the
        // box is not counted as text.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 16; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                black += pixel == kLetters.at('K');
                grey += pixel == kLetters.at('D');
                // Smoothed text would bring in shades between the ink and the face, and any such
                // shade fails here.
                EXPECT_TRUE(pixel == kLetters.at('K') || pixel == kLetters.at('D') || pixel == Face())
                    << x << "," << y << " " << pixel.name().toStdString();
            }
        EXPECT_GT(c.enabled ? black : grey, 0);
        EXPECT_EQ(c.enabled ? grey : black, 0);
    }
}

TEST_F(Win31StyleTest, RadioButtonIsRoundWithABlackDot)
{
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "on" : "off");
        auto* radio = Make<QRadioButton>({12, 12});
        radio->setFocusPolicy(Qt::NoFocus);
        radio->setChecked(on);
        EXPECT_EQ(Compare(Grab(radio), on ? kRadioOn : kRadioOff, Face()), "");
    }
}

TEST_F(Win31StyleTest, WinIniColorsChangeTheControls)
{
    struct Case {
        const char* key;
        const char* value;
        QColor colour;
        QPoint pixel; // of the 16x12 button
    };
    // The pixels come from row 6 of the normal button, KWWGGGGGGGGGGDDK: column 0 is the frame, 1
    // the highlight, 6 the face and 14 the shadow. The values are written with spaces and with
    // commas, and both forms have to be read.
    const Case cases[] = {
        {"ButtonFace", "255 0 0", QColor(255, 0, 0), {6, 6}},
        {"ButtonShadow", "0,0,255", QColor(0, 0, 255), {14, 6}},
        {"ButtonHilight", "0 255 0", QColor(0, 255, 0), {1, 6}},
        {"WindowFrame", "255 255 0", QColor(255, 255, 0), {0, 6}},
    };
    // The colours are written before the button is made, because Make() asks for the system
    // palette at that moment.
    for (const Case& c : cases)
        ASSERT_TRUE(win::WritePrivateProfileString("colors", c.key, c.value, "win.ini"));
    auto* button = Make<QPushButton>({16, 12});
    button->setFocusPolicy(Qt::NoFocus);
    const QImage image = Grab(button);
    for (const Case& c : cases)
        EXPECT_EQ(image.pixelColor(c.pixel), c.colour) << c.key;

    // The application's palettes follow the scheme too, for every window made after it.
    ASSERT_TRUE(win::WritePrivateProfileString("colors", "Menu", "0 0 128", "win.ini"));
    ASSERT_TRUE(win::WritePrivateProfileString("colors", "MenuText", "255 255 0", "win.ini"));
    vcl::ApplySystemColors();
    // The red is still the ButtonFace written in the loop above; only the two menu colours were
    // added since.
    EXPECT_EQ(QApplication::palette().color(QPalette::Button), QColor(255, 0, 0));
    EXPECT_EQ(QApplication::palette("QMenu").color(QPalette::Window), QColor(0, 0, 128));
    EXPECT_EQ(QApplication::palette("QMenu").color(QPalette::WindowText), QColor(255, 255, 0));
    // No GrayText was written, so a disabled menu item keeps the default grey although MenuText is
    // now yellow.
    EXPECT_EQ(QApplication::palette("QMenu").color(QPalette::Disabled, QPalette::WindowText), kLetters.at('D'));
    for (const char* palette : {"QMenu", "QMenuBar"})
        QApplication::setPalette(QPalette(), palette);
    // The palettes belong to the application and outlive this test; left in place, the red and the
    // navy would show in tests that run later in the same process.
    QApplication::setPalette(QPalette());
}

TEST_F(Win31StyleTest, ScrollBarThumbIsASquareThatFollowsTheMouse)
{
    auto* bar = Make<QScrollBar>({17, 200});
    bar->setRange(0, 100);
    // With a range of 100 and a page of 50, a proportional thumb would take a third of the track.
    // The pixels below show that it stays 17 long.
    bar->setPageStep(50);
    const QImage top = Grab(bar);
    // Arrow box 0..16, then the 17-pixel thumb on its bottom line, whatever the page size.
    EXPECT_EQ(top.pixelColor(8, 16), kLetters.at('K'));
    // The thumb covers rows 16 to 32: its upper line is the arrow box's last row, then come the
    // bevel, the face at 24 and the lower line at 32.
    EXPECT_EQ(top.pixelColor(8, 17), kLetters.at('W'));
    EXPECT_EQ(top.pixelColor(8, 24), kLetters.at('G'));
    EXPECT_EQ(top.pixelColor(8, 32), kLetters.at('K'));
    EXPECT_EQ(top.pixelColor(8, 40), Face()) << "track below the thumb";
    // Dragging the thumb by half the track's free length goes half way.
    const int free = 200 - 2 * 17 + 2 - 17;
    // The free length is 200 less two arrow boxes and the thumb, plus 2 because the thumb shares
    // one line with each arrow box: 151. Half of it is 75, so the drag from 24 to 99 should give a
    // value of about 49.7, hence the tolerance of 1.
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(8, 24));
    QTest::mouseMove(bar, QPoint(8, 24 + free / 2));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(8, 24 + free / 2));
    EXPECT_NEAR(bar->value(), 50, 1);
    bar->setValue(100);
    const QImage bottom = Grab(bar);
    // At the maximum the thumb's top stands at 167, which is 16 + 151, and its last row, 183, is
    // the line of the lower arrow box.
    EXPECT_EQ(bottom.pixelColor(8, 200 - 17 - 16), kLetters.at('K'));
    EXPECT_EQ(bottom.pixelColor(8, 200 - 17 - 8), kLetters.at('G'));
    EXPECT_EQ(bottom.pixelColor(8, 200 - 17), kLetters.at('K')) << "the arrow box's line";
}

TEST_F(Win31StyleTest, ComboBoxHasAWhiteFieldAndADropButtonAndGroupBoxAnEtchedLineUnderItsCaption)
{
    auto* combo = Make<QComboBox>({100, 20});
    combo->setFocusPolicy(Qt::NoFocus);
    const QImage field = Grab(combo);
    EXPECT_EQ(field.pixelColor(0, 10), kLetters.at('K'));
    EXPECT_EQ(field.pixelColor(40, 10), kLetters.at('W'));
    // The drop button takes the last 17 columns, 83 to 99, including the line on either side; the
    // arrow is looked for in the middle one, 91.
    EXPECT_EQ(field.pixelColor(100 - 17, 10), kLetters.at('K')) << "line left of the button";
    EXPECT_EQ(field.pixelColor(100 - 17 + 1, 2), kLetters.at('W')) << "button's bevel";
    EXPECT_EQ(field.pixelColor(100 - 3, 10), kLetters.at('D')) << "button's shadow";
    EXPECT_EQ(field.pixelColor(100 - 9, 9), kLetters.at('K')) << "arrow";

    // The combo box is deleted here along with its dialog; its picture has already been taken.
    auto* group = Make<QGroupBox>({100, 60});
    group->setTitle("Color");
    const QImage frame = Grab(group);
    // The etched line is two pixels thick, grey above white, and fills the last two rows, 58 and
    // 59 of 60.
    const int bottom = frame.height() - 2;
    EXPECT_EQ(frame.pixelColor(50, bottom), kLetters.at('D'));
    EXPECT_EQ(frame.pixelColor(50, bottom + 1), kLetters.at('W'));
    EXPECT_EQ(frame.pixelColor(50, bottom - 1), Face());
    // The top line runs through the caption's middle and stops either side of it.
    const int top = group->fontMetrics().height() / 2;
    // The caption is taken to begin at column 6 and to be as wide as the font measures it. The
    // line must be missing just before it, at 5, and be back four pixels after its end.
    const int captionEnd = 4 + 2 + group->fontMetrics().horizontalAdvance("Color");
    EXPECT_EQ(frame.pixelColor(2, top), kLetters.at('D'));
    EXPECT_EQ(frame.pixelColor(2, top + 1), kLetters.at('W'));
    EXPECT_NE(frame.pixelColor(5, top), kLetters.at('D')) << "gap before the caption";
    EXPECT_EQ(frame.pixelColor(captionEnd + 4, top), kLetters.at('D'));
    int ink = 0;
    for (int x = 6; x < captionEnd; ++x)
        for (int y = 0; y < group->fontMetrics().height(); ++y)
            ink += frame.pixelColor(x, y) == kLetters.at('K');
    EXPECT_GT(ink, 0) << "the caption on the line";
}

// Focused, the field is the highlight and its text the highlight text: white on navy, no dark ink.
TEST_F(Win31StyleTest, FocusedComboBoxWritesItsTextInTheHighlightTextColour)
{
    auto* combo = Make<QComboBox>({126, 22});
    combo->addItem("c: [drive_c]");
    combo->setFocus();
    const QImage image = Grab(combo);
    // This is checked after the grab, which has handled the pending events; without the focus the
    // field would not be highlighted and the test would fail for the wrong reason.
    ASSERT_TRUE(combo->hasFocus());
    const QPalette palette = vcl::SystemPalette();
    QStyleOptionComboBox option;
    option.initFrom(combo);
    // The style itself is asked where the text field lies, so the scan leaves out the frame and
    // the drop button without repeating their sizes here.
    const QRect field =
        combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    ASSERT_FALSE(field.isEmpty());
    int text = 0;
    for (int y = field.top(); y <= field.bottom(); ++y) {
        for (int x = field.left(); x <= field.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            text += pixel == palette.color(QPalette::HighlightedText);
            const bool highlight = pixel == palette.color(QPalette::Highlight);
            // Just two colours are allowed in the field, so dark text, smoothed edges and stray
            // lines all stop the test at the first wrong pixel.
            ASSERT_TRUE(highlight || pixel == palette.color(QPalette::HighlightedText))
                << x << "," << y << " is " << pixel.name().toStdString();
        }
    }
    EXPECT_GT(text, 10) << "the drive's name in the highlight text colour";
}

TEST_F(Win31StyleTest, ListBoxAndEditAreWhiteFieldsInOneBlackLineWhichTheScrollBarShares)
{
    auto* edit = Make<QLineEdit>({100, 20});
    const QImage field = Grab(edit);
    EXPECT_EQ(field.pixelColor(0, 10), kLetters.at('K'));
    EXPECT_EQ(field.pixelColor(1, 10), kLetters.at('W')) << "an edit's field likewise";

    auto* list = Make<QListWidget>({100, 60});
    // Twenty rows do not fit in 60 pixels, which brings up the scroll bar; the blank text leaves
    // no ink at the pixels read below.
    for (int i = 0; i < 20; ++i)
        list->addItem(" ");
    list->setFocusPolicy(Qt::NoFocus);
    const QImage image = Grab(list);
    EXPECT_EQ(image.pixelColor(0, 30), kLetters.at('K'));
    EXPECT_EQ(image.pixelColor(1, 30), kLetters.at('W'));
    EXPECT_EQ(image.pixelColor(40, 0), kLetters.at('K'));
    EXPECT_EQ(image.pixelColor(40, 1), kLetters.at('W'));
    // The bar stands inside the line, on it: one black line at the right and above the arrow.
    const int bar = 100 - 1 - 17;
    EXPECT_EQ(image.pixelColor(bar, 30), kLetters.at('K')) << "the bar's line towards the items";
    EXPECT_EQ(image.pixelColor(99, 30), kLetters.at('K'));
    EXPECT_NE(image.pixelColor(98, 30), kLetters.at('K'));
    EXPECT_EQ(image.pixelColor(bar + 8, 0), kLetters.at('K'));
    EXPECT_EQ(image.pixelColor(bar + 8, 1), kLetters.at('W')) << "the arrow box's bevel";
}

TEST_F(Win31StyleTest, SpinBoxHasTwoSmallButtonsAtTheFieldsEndThatStep)
{
    auto* spin = Make<QSpinBox>({50, 21});
    spin->setRange(0, 99);
    const QImage image = Grab(spin);
    EXPECT_EQ(image.pixelColor(0, 10), kLetters.at('K'));
    EXPECT_EQ(image.pixelColor(1, 10), kLetters.at('W'));
    EXPECT_EQ(image.pixelColor(50 - 15, 5), kLetters.at('K')) << "the buttons' line";
    EXPECT_EQ(image.pixelColor(50 - 14, 4), kLetters.at('W')) << "the up button's bevel";
    EXPECT_EQ(image.pixelColor(50 - 8, 10), kLetters.at('K')) << "the line between the buttons";
    // The upper click steps from 0 to 1 and the lower one back to 0. Since the value is 1 by then,
    // a lower button that did nothing would be noticed.
    QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(50 - 8, 5));
    EXPECT_EQ(spin->value(), 1);
    QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(50 - 8, 16));
    EXPECT_EQ(spin->value(), 0);
}

// A button that stays down shows the checkered face of a latched button, and a light caption on
// the grey face (the clock's yellow) a black shadow below and right of each stroke; a dark one none.
TEST_F(Win31StyleTest, ALatchedButtonIsCheckeredAndALightCaptionHasAShadow)
{
    struct Case {
        QColor caption;
        bool latched;
        bool shadow;
    };
    for (const Case& c : {Case{QColor(255, 255, 0), true, true}, Case{QColor(255, 255, 0), false, true},
                          Case{QColor(0, 255, 0), false, true}, Case{QColor(255, 0, 0), false, false}}) {
        SCOPED_TRACE(c.caption.name().toStdString() + (c.latched ? " latched" : " up"));
        auto* button = Make<QPushButton>({75, 23}, "Yellow");
        button->setCheckable(true);
        button->setChecked(c.latched);
        button->setFocusPolicy(Qt::NoFocus);
        QPalette palette = button->palette();
        palette.setColor(QPalette::ButtonText, c.caption);
        button->setPalette(palette);
        const QImage image = Grab(button);
        // The light colour of the palette is what the checkered face mixes with the grey, so
        // counting it tells a latched button from a raised one.
        const QColor light = button->palette().color(QPalette::Light);
        int white = 0;
        int caption = 0;
        int shadowed = 0;
        for (int y = 4; y < image.height() - 4; ++y)
            for (int x = 4; x < image.width() - 4; ++x) {
                white += image.pixelColor(x, y) == light;
                if (image.pixelColor(x, y) == c.caption) {
                    ++caption;
                    // A caption pixel counts as shadowed when the one below and right of it is
                    // black or belongs to the stroke itself. With a shadow this holds for each of
                    // them; without one, the strokes' lower right edges meet the grey face and the
                    // count falls short.
                    shadowed += image.pixelColor(x + 1, y + 1) == QColor(Qt::black) ||
                                image.pixelColor(x + 1, y + 1) == c.caption;
                }
            }
        // The scanned area is 67 by 15, or 1005 pixels, so a latched face needs more than 335
        // light ones. That is well under the half a checkered pattern gives, to leave room for the
        // caption.
        const int face = (image.width() - 8) * (image.height() - 8);
        if (c.latched)
            EXPECT_GT(white, face / 3) << "no checkered face";
        else
            EXPECT_EQ(white, 0) << "a face that is up is plain grey";
        // With no caption pixels at all, the equality below would hold as 0 equal to 0.
        ASSERT_GT(caption, 20) << "no caption in its colour";
        if (c.shadow)
            EXPECT_EQ(shadowed, caption) << "strokes without a shadow";
        else
            EXPECT_LT(shadowed, caption) << "a dark caption needs no shadow";
    }
}

// The caret at the start of a field stands left of the first digit, in a column of its own.
TEST_F(Win31StyleTest, TheCaretDoesNotCoverTheFirstCharacter)
{
    for (const bool spinBox : {false, true}) {
        SCOPED_TRACE(spinBox ? "spin box" : "edit");
        QLineEdit* edit = nullptr;
        if (spinBox) {
            auto* spin = Make<QSpinBox>({50, 21});
            spin->setRange(0, 99);
            spin->setValue(5);
            // A spin box edits its value in a line edit of its own, and that child is grabbed, so
            // columns count from the same edge in both cases.
            edit = spin->findChild<QLineEdit*>();
        } else {
            edit = Make<QLineEdit>({50, 21}, "5");
        }
        ASSERT_NE(edit, nullptr);
        // A widget has the focus only in an active window, so the window is activated and waited
        // for before the focus is given.
        m_dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_dialog.get()));
        // Without the focus the field shows no caret.
        edit->clearFocus();
        edit->deselect();
        edit->setCursorPosition(0);
        const QImage bare = Grab(edit);
        edit->setFocus();
        ASSERT_TRUE(edit->hasFocus());
        // Selected text would be drawn in the highlight colours, and the columns of the digit
        // would then be taken for the caret.
        edit->deselect();
        edit->setCursorPosition(0);
        // The caret blinks: the image with the most of it, over one blink.
        QImage withCaret = Grab(edit);
        // The picture is taken again every 100 ms, up to 12 times, until it differs from the bare
        // one. If the caret never shows, the list of columns below stays empty and the assertion
        // on its size reports it.
        for (int i = 0; i < 12 && withCaret == bare; ++i) {
            QTest::qWait(100);
            withCaret = Grab(edit);
        }
        const QColor black = kLetters.at('K');
        // The caret is what the focused field shows more than the bare one; a column of paper
        // stands between it and the digit, which would otherwise seem to carry a second stroke.
        // Whether any pixel of the column's rows inside the field's line passes the test.
        const auto column = [&](const std::function<bool(int)>& test) {
            for (int y = 3; y < bare.height() - 3; ++y)
                if (test(y))
                    return true;
            return false;
        };
        std::vector<int> caret;
        for (int x = 0; x < bare.width(); ++x)
            if (column([&](int y) { return withCaret.pixelColor(x, y) != bare.pixelColor(x, y); }))
                caret.push_back(x);
        // More than one column would mean that something besides the caret changed. The check must
        // also precede front(), which needs a column to return.
        ASSERT_EQ(caret.size(), 1u) << "no caret of one column seen";
        // The ink is looked for in the bare picture, since the caret's own black would hide it in
        // the other. With the caret in column 2, for instance, columns 2 and 3 must be free and
        // the digit may begin at 4.
        for (const int x : {caret.front(), caret.front() + 1})
            EXPECT_FALSE(column([&](int y) { return bare.pixelColor(x, y) == black; }))
                << "the digit's ink in column " << x << ", the caret's in " << caret.front();
    }
}

TEST_F(Win31StyleTest, OutlineRowsHangOnDottedLinesWithAPlusOrMinusBoxWhereTheyHaveChildren)
{
    auto* tree = Make<QTreeWidget>(QSize(160, 120));
    tree->setHeaderHidden(true);
    auto* open = new QTreeWidgetItem(tree, QStringList("SystemAsterisk"));
    auto* child = new QTreeWidgetItem(open, QStringList("CHORD.WAV"));
    // This item is never expanded, so its child has no row on the screen but still earns it a box
    // with a plus.
    auto* closed = new QTreeWidgetItem(tree, QStringList("SystemDefault"));
    new QTreeWidgetItem(closed, QStringList("DING.WAV"));
    auto* last = new QTreeWidgetItem(tree, QStringList("SystemExit"));
    open->setExpanded(true);
    QApplication::processEvents();
    // The viewport is grabbed, not the tree, because visualItemRect() answers in the viewport's
    // coordinates.
    const QImage image = tree->viewport()->grab().toImage();
    const QColor text = tree->palette().color(QPalette::Text);
    const QColor field = tree->palette().color(QPalette::Base);
    const QColor line = tree->palette().color(QPalette::Dark);
    // The branch part of a row: the indentation left of its text.
    const auto branch = [&](QTreeWidgetItem* item) {
        // The text's left edge moves one indentation to the right per level, so this covers only
        // the innermost level of a nested row.
        const QRect row = tree->visualItemRect(item);
        return QRect(row.left() - tree->indentation(), row.top(), tree->indentation(), row.height());
    };
    // The box is centred in the branch part. Two pixels left of the centre lie on the horizontal
    // stroke of either sign; two pixels above it lie on the upright stroke, which only the plus
    // has. The frame stands four pixels from the centre.
    const QPoint minus = branch(open).center();
    EXPECT_EQ(image.pixelColor(minus - QPoint(2, 0)), text);
    EXPECT_EQ(image.pixelColor(minus - QPoint(0, 2)), field) << "an open row's box is a minus";
    EXPECT_EQ(image.pixelColor(minus + QPoint(4, 0)), line) << "the box's frame";
    const QPoint plus = branch(closed).center();
    EXPECT_EQ(image.pixelColor(plus - QPoint(0, 2)), text) << "a closed row's box is a plus";

    // A row without children hangs on a dotted line; below the last row nothing goes on.
    const QRect leaf = branch(child);
    int dots = 0;
    for (int x = leaf.center().x(); x <= leaf.right(); ++x) {
        const QColor pixel = image.pixelColor(x, leaf.center().y());
        EXPECT_TRUE(pixel == line || pixel == field) << x;
        dots += pixel == line;
    }
    // The count is half of the pixels scanned, rounded up: 5 dots for 10 pixels, 6 for 11. An odd
    // number therefore has to begin and end with a dot.
    EXPECT_EQ(dots, (leaf.right() - leaf.center().x() + 2) / 2) << "every other pixel";
    const QRect end = branch(last);
    // The upright line ends at the middle of the last row, where it turns towards the text.
    for (int y = end.center().y() + 1; y <= end.bottom(); ++y)
        EXPECT_EQ(image.pixelColor(end.center().x(), y), field) << y;
}

TEST_F(Win31StyleTest, TextIsDrawnWithoutSmoothingInOneFontFamily)
{
    auto* label = Make<QPushButton>({75, 23}, "Setup");
    label->setFocusPolicy(Qt::NoFocus);
    const QImage image = Grab(label);
    for (int y = 4; y < image.height() - 4; ++y)
        for (int x = 4; x < image.width() - 4; ++x)
            ASSERT_TRUE(image.pixelColor(x, y) == kLetters.at('K') || image.pixelColor(x, y) == kLetters.at('G'))
                << x << "," << y;
    // A button without any text would pass the loop above as well, so the ink is asked for
    // separately.
    EXPECT_FALSE(InkBounds(image).isEmpty());
    // One font in every window: the dialogs' is the caption's family, and menus have the caption's.
    const QFont caption = vcl::FormFramePainter::CaptionFont();
    // QFontInfo tells the family really used, not the one asked for, so two names that end in the
    // same font count as equal. For menus the whole font must match the caption's, weight and size
    // included.
    EXPECT_EQ(QFontInfo(QApplication::font()).family(), QFontInfo(caption).family());
    EXPECT_EQ(QApplication::font("QMenu"), caption);
    EXPECT_EQ(QFontInfo(QApplication::font()).pixelSize(), 11);
}

// Bold text keeps the dot of "i": in captions, menus and box titles a clear row parts it from the stem.
TEST_F(Win31StyleTest, BoldTextKeepsTheDotOfI)
{
    auto* label = Make<QLabel>({40, 24}, "i");
    label->setFont(vcl::FormFramePainter::CaptionFont());
    label->setAlignment(Qt::AlignCenter);
    const QImage image = Grab(label);
    // The label is 24 pixels high and InkBounds() skips four on each side, which leaves 16 rows
    // for the letter in the middle.
    const QRect ink = InkBounds(image);
    ASSERT_FALSE(ink.isEmpty());
    std::string column;
    for (int y = ink.top(); y <= ink.bottom(); ++y) {
        bool inked = false;
        for (int x = ink.left(); x <= ink.right(); ++x)
            inked |= image.pixelColor(x, y) == kLetters.at('K');
        // Each row of the ink becomes one character, K with black in it and '.' without. KK.KKKKKK
        // passes: the last gap is at 2, below 9 - 4, so at least four rows of stem follow it.
        // KK.KKK fails, and so does a column without any gap.
        column += inked ? 'K' : '.';
    }
    // Dot, a gap, then the stem down to the baseline.
    EXPECT_TRUE(column.starts_with("K") && column.find('.') != std::string::npos &&
                column.find_last_of('.') < column.size() - 4)
        << column;
}

} // namespace
