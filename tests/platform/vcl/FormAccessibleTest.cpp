// Forms as a screen reader finds them through Qt's accessibility interfaces, on the offscreen
// platform: the window and its frame's boxes, the system menu under the control-menu box, and
// the commands that pressing a box or an item sends.
#include "platform/vcl/SystemMenuPopup.h"
#include "platform/vcl/TForm.h"
#include "platform/win/Menu.h"
#include "tests/support/SimMachine.h"

#include <QAccessible>
#include <QTest>

#include <vector>

namespace {

using vcl::TBorderStyle;

// A form that writes down the system commands it gets instead of carrying them out, so a test can
// compare them and the window stays as it was.
class TCommandFrm : public vcl::TForm {
public:
    TCommandFrm(TBorderStyle style, vcl::TBorderIcons icons) : vcl::TForm("TCommandFrm", style, icons)
    {
        SetCaption("Commands");
        SetClientSize(200, 40);
    }
    std::vector<win::UINT> commands;

protected:
    // The base is not called, so a minimise or close command changes nothing on screen.
    void WMSysCommand(win::UINT id) override { commands.push_back(id); }
};

// What a screen reader would learn of one element, as a plain value, so that whole lists can be
// compared in one step.
struct Heard {
    QAccessible::Role role;
    std::string name;
    bool enabled;
    bool checked;
    bool operator==(const Heard&) const = default;
};

// GoogleTest finds this by its name and argument type, and uses it to print readable lists when a
// comparison fails.
void PrintTo(const Heard& h, std::ostream* os)
{
    *os << "{" << int(h.role) << ", \"" << h.name << "\", " << h.enabled << ", " << h.checked << "}";
}

std::vector<Heard> Children(QAccessibleInterface* parent)
{
    std::vector<Heard> heard;
    for (int i = 0; i < parent->childCount(); ++i) {
        QAccessibleInterface* child = parent->child(i);
        // Qt reports the opposite, disabled, as a bit in its state; it is turned round here so
        // that the expected tables read naturally.
        heard.push_back({child->role(), child->text(QAccessible::Name).toStdString(), !child->state().disabled,
                         bool(child->state().checked)});
    }
    return heard;
}

class FormAccessibleTest : public testsupport::SimMachine {
protected:
    void TearDown() override
    {
        // The form has to go while the sim machine it was created on is still up.
        m_form.reset();
        SimMachine::TearDown();
    }

    TCommandFrm& ShowForm(TBorderStyle style = TBorderStyle::bsSingle,
                          vcl::TBorderIcons icons = vcl::kBiSystemMenu | vcl::kBiMinimize)
    {
        // A second call in the same test destroys the earlier form, and interfaces obtained from
        // that one must not be used any more.
        m_form = std::make_unique<TCommandFrm>(style, icons);
        m_form->show();
        m_form->activateWindow();
        // Keys and focus states depend on the window being active, which happens only after events
        // have been handled.
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
        return *m_form;
    }

    QAccessibleInterface* FormInterface() const { return QAccessible::queryAccessibleInterface(m_form.get()); }
    // The first box of the frame: the control-menu box when the form has a system menu, otherwise
    // the next box it has.
    QAccessibleInterface* Box() const { return FormInterface()->child(0); }

    std::unique_ptr<TCommandFrm> m_form;
};

TEST_F(FormAccessibleTest, AFormIsAWindowNamedByItsCaptionWithTheBoxesOfItsFrameBeforeItsClientArea)
{
    using R = QAccessible::Role;
    struct Case {
        TBorderStyle style;
        vcl::TBorderIcons icons;
        R role;
        std::vector<Heard> children;
    };
    // The client area ends each list of children; it has no name of its own.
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
        // Makes a new form for each case, which is why the interface is queried again below.
        ShowForm(c.style, c.icons);
        QAccessibleInterface* form = FormInterface();
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->role(), c.role);
        EXPECT_EQ(form->text(QAccessible::Name), "Commands");
        EXPECT_EQ(Children(form), c.children) << int(c.style) << " " << c.icons;
        // Walking down and up must agree: each child names the form as its parent, and the form
        // finds it again at the same index.
        for (int i = 0; i < form->childCount(); ++i) {
            EXPECT_EQ(form->child(i)->parent(), form) << i;
            EXPECT_EQ(form->indexOfChild(form->child(i)), i);
        }
        EXPECT_EQ(form->child(form->childCount() - 1)->object(), m_form->ClientArea());
    }
    // A box lies where the frame draws it: the last form's first box is its minimise box.
    const QRect box = m_form->Frame().MinButtonRect(m_form->size());
    EXPECT_EQ(Box()->rect(), QRect(m_form->mapToGlobal(box.topLeft()), box.size()));
}

TEST_F(FormAccessibleTest, TheOpenSystemMenuIsAPopupOfItsItemsUnderTheControlMenuBox)
{
    using R = QAccessible::Role;
    TCommandFrm& form = ShowForm();
    // With FALSE this is the form's own system menu, open to changes. The three items appended
    // here follow the seven standard ones, at indexes 7 to 9.
    const win::HMENU menu = win::GetSystemMenu(form.Handle(), win::FALSE);
    win::AppendMenu(menu, win::MF_SEPARATOR, 0, nullptr);
    win::AppendMenu(menu, win::MF_STRING | win::MF_CHECKED, 104, "Always on &Top");
    win::AppendMenu(menu, win::MF_STRING | win::MF_GRAYED, 105, "&Greyed");
    QAccessibleInterface* box = Box();
    EXPECT_EQ(box->childCount(), 0) << "no menu while it is closed";
    EXPECT_TRUE(box->state().collapsed);

    // Alt+Space opens the menu by keyboard, which also decides that an item is lit from the start.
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
        {R::MenuItem, "Always on Top", true, true}, {R::MenuItem, "Greyed", false, false}};
    // The ampersand marks the access key and is not part of the name: "Always on &Top" is heard as
    // "Always on Top", and its T turns up as the accelerator Alt+T.
    EXPECT_EQ(Children(popup), expected);
    for (int i = 0; i < popup->childCount(); ++i) {
        EXPECT_EQ(popup->child(i)->parent(), popup);
        EXPECT_EQ(popup->indexOfChild(popup->child(i)), i);
    }
    EXPECT_EQ(popup->child(6)->text(QAccessible::Accelerator), "Alt+F4");
    EXPECT_EQ(popup->child(8)->text(QAccessible::Accelerator), QKeySequence(Qt::ALT | Qt::Key_T).toString(QKeySequence::NativeText));
    // From the keyboard the first item that can be chosen is lit, and a screen reader hears it as focused.
    EXPECT_TRUE(popup->child(1)->state().focused);
    // Restore is greyed in a normal window, so the highlight passes over index 0 and lands on
    // Move.
    EXPECT_FALSE(popup->child(0)->state().focused);
    // The centre of an item's rectangle must lead back to that item, which ties the hit test to
    // the reported geometry.
    EXPECT_EQ(popup->childAt(popup->child(3)->rect().center().x(), popup->child(3)->rect().center().y()), popup->child(3));

    form.SystemMenu()->hide();
    // The popup belongs to the box only while it is open, so the interfaces taken from it are not
    // used after the hide.
    EXPECT_EQ(box->childCount(), 0);
}

TEST_F(FormAccessibleTest, PressingABoxOrAnItemSendsItsCommandAsAClickDoesOnceTheCallHasReturned)
{
    TCommandFrm& form = ShowForm();
    const win::HMENU menu = win::GetSystemMenu(form.Handle(), win::FALSE);
    // No separator is added this time: after the seven standard items, 104 is at index 7 and the
    // greyed 105 at index 8, nine in all.
    win::AppendMenu(menu, win::MF_STRING, 104, "Always on &Top");
    win::AppendMenu(menu, win::MF_STRING | win::MF_GRAYED, 105, "&Greyed");

    QAccessibleInterface* box = Box();
    ASSERT_NE(box->actionInterface(), nullptr);
    EXPECT_EQ(box->actionInterface()->actionNames(),
              (QStringList{QAccessibleActionInterface::showMenuAction(), QAccessibleActionInterface::pressAction()}));
    // Showing the menu takes effect within the call, unlike pressing an item: it is visible before
    // any events are processed.
    box->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    ASSERT_TRUE(form.SystemMenu()->isVisible());
    QAccessibleInterface* popup = box->child(0);
    ASSERT_EQ(popup->childCount(), 9);

    // A greyed item does nothing.
    popup->child(8)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // A command that had been put off would arrive here, so the empty list afterwards really means
    // that none was sent.
    QCoreApplication::processEvents();
    EXPECT_TRUE(form.commands.empty());
    EXPECT_TRUE(form.SystemMenu()->isVisible());

    // The item's command waits until the bus call is answered, then the menu closes and it is sent.
    popup->child(7)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(form.commands.empty());
    // Delivers the postponed press; the list was still empty just before this.
    QCoreApplication::processEvents();
    EXPECT_FALSE(form.SystemMenu()->isVisible());
    EXPECT_EQ(form.commands, std::vector<win::UINT>{104});

    // The minimise box posts its command, as the mouse's release on it sends it.
    form.commands.clear();
    // Child 0 is the control-menu box in this form, so the minimise box comes second; its name is
    // checked before it is pressed.
    QAccessibleInterface* minimize = FormInterface()->child(1);
    ASSERT_EQ(minimize->text(QAccessible::Name), "Minimize");
    minimize->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The box's command is posted too, and reaches the form only when events are processed.
    QCoreApplication::processEvents();
    EXPECT_EQ(form.commands, std::vector<win::UINT>{win::SC_MINIMIZE});
}

} // namespace
