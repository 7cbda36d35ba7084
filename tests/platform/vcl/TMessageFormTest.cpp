// Message boxes on the offscreen platform: sized to their text, placed over their owner or the
// screen, closed from the keyboard, with the icon of their kind and on the accessibility bus.
#include "platform/vcl/TMessageForm.h"

#include "platform/vcl/SystemLook.h"
#include "tests/support/SimMachine.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <map>

namespace {

using host::BoxKind;

const char* const kLongText =
    "The file C:\\WINDOWS\\MORVANE.INI could not be read, so the settings of the last session are lost "
    "and the bar starts with the settings it ships with; check the file's permissions and start again.";

class TMessageFormTest : public testsupport::SimMachine {
protected:
    void SetUp() override
    {
        SimMachine::SetUp();
        m_host.SetScreenSize(800, 600);
    }

    // Runs the box modally with `during` called once it is up and active; should `during` leave
    // it open, the guard closes it and `ended` stays false.
    int Run(vcl::TMessageForm& box, QWidget* owner, const std::function<void()>& during)
    {
        ended = true;
        QTimer::singleShot(0, &box, [&] {
            EXPECT_TRUE(QTest::qWaitForWindowActive(&box));
            during();
        });
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, &box, [&] {
            ended = false;
            box.close();
        });
        guard.start(10000);
        return box.Execute(owner);
    }

    bool ended = false;
};

// The box's pixels of each colour inside its icon.
std::map<QRgb, int> IconColours(vcl::TMessageForm& box)
{
    const QImage image = box.grab().toImage();
    const QRect icon(box.Icon()->mapTo(&box, QPoint(0, 0)), box.Icon()->size());
    std::map<QRgb, int> counts;
    for (int y = icon.top(); y <= icon.bottom(); ++y)
        for (int x = icon.left(); x <= icon.right(); ++x)
            ++counts[image.pixel(x, y) | 0xFF000000u];
    return counts;
}

TEST_F(TMessageFormTest, TakesTheSizeOfItsTextAndWrapsLongTextBesideTheIcon)
{
    vcl::TMessageForm shortBox(BoxKind::Warning, "Warning", "You haven't made a selection yet!");
    vcl::TMessageForm longBox(BoxKind::Warning, "Warning", kLongText);
    for (vcl::TMessageForm* box : {&shortBox, &longBox}) {
        SCOPED_TRACE(box->Text()->text().toStdString());
        QLabel* text = box->Text();
        // All of the text fits in its label, right of the icon and above the button.
        EXPECT_LE(text->heightForWidth(text->width()), text->height());
        EXPECT_GT(text->x(), box->Icon()->geometry().right());
        EXPECT_LT(text->geometry().bottom(), box->OkButton()->y());
        EXPECT_LE(box->ClientWidth() - text->geometry().right(), 24) << "room wasted right of the text";
        // OK is centred at the bottom, the default.
        const QRect ok = box->OkButton()->geometry();
        EXPECT_NEAR(ok.center().x(), box->ClientWidth() / 2, 1);
        EXPECT_LE(box->ClientHeight() - ok.bottom(), 16);
        EXPECT_TRUE(box->OkButton()->isDefault());
    }
    EXPECT_LT(shortBox.width(), 400);
    EXPECT_LT(shortBox.Text()->height(), 2 * QFontMetrics(shortBox.Text()->font()).height()) << "one line";
    // The long text wraps to several lines within five eighths of the screen.
    EXPECT_GT(longBox.Text()->height(), 2 * QFontMetrics(longBox.Text()->font()).height());
    EXPECT_LE(longBox.width(), 800 * 5 / 8 + 16);
    EXPECT_GT(longBox.width(), shortBox.width());

    // A caption longer than the text widens the box so the caption shows in full.
    vcl::TMessageForm captioned(BoxKind::Plain, "Tessaly Configuration Utility for the Desktop", "Done.");
    EXPECT_GT(captioned.width(), QFontMetrics(vcl::SystemFont()).horizontalAdvance(captioned.windowTitle()));
}

TEST_F(TMessageFormTest, IsCentredOnItsOwnerWhereItFitsElseOnTheScreen)
{
    const auto screenCentre = [](QSize box) { return QPoint((800 - box.width()) / 2, (600 - box.height()) / 2); };
    struct Row {
        const char* name;
        std::optional<QRect> owner;
        // From the box's size: the place expected.
        std::function<QPoint(QSize)> expected;
    };
    const Row rows[] = {
        {"no owner", std::nullopt, screenCentre},
        {"owner in the middle", QRect(200, 150, 420, 300),
         [](QSize box) { return QPoint(200 + (420 - box.width()) / 2, 150 + (300 - box.height()) / 2); }},
        {"owner in the bottom-right quarter", QRect(400, 300, 400, 300),
         [](QSize box) { return QPoint(400 + (400 - box.width()) / 2, 300 + (300 - box.height()) / 2); }},
        // Over a small window in a corner the box would hang off the screen: it takes the screen's centre.
        {"small owner in the bottom-right corner", QRect(730, 560, 70, 40), screenCentre},
        {"small owner at the top-left corner", QRect(10, 10, 79, 57), screenCentre},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<QWidget> owner;
        if (row.owner) {
            owner = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::FramelessWindowHint);
            owner->setGeometry(*row.owner);
            owner->show();
        }
        vcl::TMessageForm box(BoxKind::Information, "Information", "You haven't selected a Wallpaper yet!");
        QPoint shownAt;
        EXPECT_EQ(Run(box, owner.get(), [&] {
                      shownAt = box.pos();
                      box.OkButton()->click();
                  }),
                  vcl::mrOk);
        EXPECT_TRUE(ended);
        EXPECT_EQ(shownAt, row.expected(box.size()));
    }
}

TEST_F(TMessageFormTest, EnterEscapeAndSpaceOnTheFocusedOkCloseIt)
{
    struct Row {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const Row rows[] = {
        {"Return", Qt::Key_Return, Qt::NoModifier},
        {"Enter", Qt::Key_Enter, Qt::KeypadModifier},
        {"Escape", Qt::Key_Escape, Qt::NoModifier},
        {"Space", Qt::Key_Space, Qt::NoModifier},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        vcl::TMessageForm box(BoxKind::Error, "Error", "Could not execute C:\\NOPE.EXE");
        bool modal = false;
        EXPECT_EQ(Run(box, nullptr, [&] {
                      modal = QApplication::activeModalWidget() == &box;
                      QWidget* focus = QApplication::focusWidget();
                      QTest::keyClick(focus ? focus : &box, row.key, row.modifiers);
                  }),
                  vcl::mrOk);
        EXPECT_TRUE(ended) << "the key left the box open";
        EXPECT_TRUE(modal);
        EXPECT_FALSE(box.isVisible());
    }
}

TEST_F(TMessageFormTest, AQuestionAnswersYesNoOrCancelByItsButtonsAndKeys)
{
    struct Row {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int result;
    };
    const Row rows[] = {
        {"Return: the default, Yes", Qt::Key_Return, Qt::NoModifier, vcl::mrYes},
        {"Alt+N", Qt::Key_N, Qt::AltModifier, vcl::mrNo},
        {"Escape: Cancel", Qt::Key_Escape, Qt::NoModifier, vcl::mrCancel},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        vcl::TMessageForm box(BoxKind::Warning, "Notepad", "Do you want to save the changes?", vcl::TMsgButtons::YesNoCancel);
        ASSERT_EQ(box.Buttons().size(), 3u);
        // Three buttons side by side, centred, in the order Yes, No, Cancel.
        const int left = box.Buttons().front()->geometry().left();
        const int right = box.Buttons().back()->geometry().right();
        EXPECT_LE(std::abs(left - (box.ClientArea()->width() - 1 - right)), 1);
        EXPECT_LT(box.Buttons()[0]->x(), box.Buttons()[1]->x());
        EXPECT_LT(box.Buttons()[1]->x(), box.Buttons()[2]->x());
        EXPECT_EQ(Run(box, nullptr, [&] {
                      QWidget* focus = QApplication::focusWidget();
                      QTest::keyClick(focus ? focus : &box, row.key, row.modifiers);
                  }),
                  row.result);
        EXPECT_TRUE(ended) << "the key left the box open";
    }
}

TEST_F(TMessageFormTest, ShowsTheIconOfItsKind)
{
    const QRgb red = qRgb(255, 0, 0);
    const QRgb yellow = qRgb(255, 255, 0);
    const QRgb blue = qRgb(0, 0, 255);
    const QRgb white = qRgb(255, 255, 255);
    const QRgb black = qRgb(0, 0, 0);
    struct Row {
        BoxKind kind;
        // Colours the icon must show plenty of, and colours of the other kinds it must not show.
        std::vector<QRgb> shown;
        std::vector<QRgb> absent;
    };
    const Row rows[] = {
        {BoxKind::Information, {white, blue}, {red, yellow}},
        {BoxKind::Warning, {yellow, black}, {red, blue}},
        {BoxKind::Error, {red, white}, {yellow, blue}},
        {BoxKind::AppError, {red, white}, {yellow, blue}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(int(row.kind));
        vcl::TMessageForm box(row.kind, "Box", "Some text.");
        std::map<QRgb, int> colours;
        Run(box, nullptr, [&] {
            colours = IconColours(box);
            box.OkButton()->click();
        });
        ASSERT_TRUE(box.Icon()->isVisibleTo(&box));
        for (const QRgb colour : row.shown)
            EXPECT_GE(colours[colour], 30) << std::hex << colour;
        for (const QRgb colour : row.absent)
            EXPECT_EQ(colours[colour], 0) << std::hex << colour;
    }

    // A plain box has no icon: its text starts at the margin.
    vcl::TMessageForm plain(BoxKind::Plain, "Tessaly", "Could not open STARS.SCR");
    EXPECT_FALSE(plain.Icon()->isVisibleTo(&plain));
    EXPECT_LT(plain.Text()->x(), 32);
}

// The interfaces below `parent` on the bus, depth first.
void Collect(QAccessibleInterface* parent, std::vector<QAccessibleInterface*>& found)
{
    for (int i = 0; i < parent->childCount(); ++i)
        if (QAccessibleInterface* child = parent->child(i)) {
            found.push_back(child);
            Collect(child, found);
        }
}

TEST_F(TMessageFormTest, IsADialogOnTheAccessibilityBusWithItsTextAndOkButton)
{
    vcl::TMessageForm box(BoxKind::Warning, "Warning", "You haven''t selected any Wallpaper files yet!");
    box.show();
    QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(&box);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->role(), QAccessible::Dialog);
    EXPECT_EQ(dialog->text(QAccessible::Name), "Warning");
    std::vector<QAccessibleInterface*> parts;
    Collect(dialog, parts);
    const auto has = [&parts](QAccessible::Role role, const QString& name) {
        return std::any_of(parts.begin(), parts.end(), [&](QAccessibleInterface* part) {
            return part->role() == role && part->text(QAccessible::Name) == name;
        });
    };
    EXPECT_TRUE(has(QAccessible::StaticText, "You haven''t selected any Wallpaper files yet!"));
    EXPECT_TRUE(has(QAccessible::PushButton, "OK"));
    box.hide();
}

} // namespace
