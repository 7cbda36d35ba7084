// Both list controls as a screen reader finds them: a list of rows named by their text, the
// pick list's rows checkable and checked while marked, each row operable through its action.
#include "controls/TLbxTabs.h"
#include "controls/TPickList.h"

#include <QAccessible>
#include <QApplication>

#include <gtest/gtest.h>

namespace {

// The rows among the list's children: the items before its scroll bars and viewport.
std::vector<QAccessibleInterface*> Rows(QAccessibleInterface* list)
{
    std::vector<QAccessibleInterface*> rows;
    for (int i = 0; i < list->childCount(); ++i)
        if (list->child(i)->role() == QAccessible::ListItem || list->child(i)->role() == QAccessible::CheckBox)
            rows.push_back(list->child(i));
    return rows;
}

// The rows of the list shown, as a screen reader finds them: a list, with a row per item.
std::vector<QAccessibleInterface*> ShownRows(QListWidget& list)
{
    list.show();
    QApplication::processEvents();
    QAccessibleInterface* object = QAccessible::queryAccessibleInterface(&list);
    EXPECT_EQ(object ? object->role() : QAccessible::NoRole, QAccessible::List);
    std::vector<QAccessibleInterface*> rows = object ? Rows(object) : std::vector<QAccessibleInterface*>{};
    EXPECT_EQ(int(rows.size()), list.count());
    rows.resize(std::size_t(list.count()));
    return rows;
}

TEST(ListAccessibleTest, PickListRowsCarryTheirTextAndCheckMark)
{
    TPickList list(nullptr);
    list.setSelectionMode(QAbstractItemView::MultiSelection);
    list.addItems({"ARCADE.BMP\tC:\\WINDOWS\\ARCADE.BMP", "LEAVES.BMP\tC:\\WINDOWS\\LEAVES.BMP"});
    list.item(0)->setSelected(true);
    int clicks = 0;
    QObject::connect(&list, &TPickList::OnClick, [&] { ++clicks; });
    const auto rows = ShownRows(list);
    ASSERT_NE(rows[1], nullptr);
    QAccessibleInterface* object = QAccessible::queryAccessibleInterface(&list);
    EXPECT_EQ(rows[0]->text(QAccessible::Name), "ARCADE.BMP");
    EXPECT_EQ(rows[0]->text(QAccessible::Description), "C:\\WINDOWS\\ARCADE.BMP");
    EXPECT_EQ(rows[0]->parent(), object);
    EXPECT_TRUE(rows[0]->state().checkable);
    EXPECT_TRUE(rows[0]->state().checked);
    EXPECT_FALSE(rows[1]->state().checked);
    EXPECT_EQ(rows[1]->rect(), QRect(list.viewport()->mapToGlobal(list.visualItemRect(list.item(1)).topLeft()),
                                     list.visualItemRect(list.item(1)).size()));

    QAccessibleActionInterface* action = rows[1]->actionInterface();
    ASSERT_NE(action, nullptr);
    ASSERT_EQ(action->actionNames(), QStringList{QAccessibleActionInterface::toggleAction()});
    action->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(list.item(1)->isSelected());
    EXPECT_TRUE(rows[1]->state().checked);
    EXPECT_EQ(list.currentRow(), 1);
    EXPECT_EQ(clicks, 1);

    // A row taken away leaves an interface that says so.
    delete list.takeItem(1);
    EXPECT_EQ(Rows(object).size(), 1u);
    EXPECT_FALSE(rows[1]->isValid());
}

TEST(ListAccessibleTest, TabbedListRowsAreSelectedByPressing)
{
    TLbxTabs list(nullptr);
    list.addItems({"Mystify\t^C:\\WINDOWS\\SSMYST.SCR", "Starfield"});
    const auto rows = ShownRows(list);
    ASSERT_NE(rows[1], nullptr);
    EXPECT_EQ(rows[0]->text(QAccessible::Name), "Mystify");
    EXPECT_EQ(rows[1]->text(QAccessible::Name), "Starfield");
    EXPECT_FALSE(rows[1]->state().checkable);
    EXPECT_FALSE(rows[1]->state().selected);
    rows[1]->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(list.currentRow(), 1);
    EXPECT_TRUE(rows[1]->state().selected);
}

} // namespace
