// An outline read as a screen reader reads it: its rows as they show through the open ones,
// open or closed, the current one focused only while the outline has the focus, and a press that
// makes a row current.
#include "platform/vcl/TForm.h"
#include "tests/support/SimMachine.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

class OutlineAccessibleTest : public testsupport::SimMachine {};

// Gathers the names of the children whose role is TreeItem, in child order, and skips children of
// any other role, so the result compares directly with the rows on show.
std::vector<std::string> RowNames(QAccessibleInterface* outline)
{
    std::vector<std::string> names;
    for (int i = 0; i < outline->childCount(); ++i)
        if (outline->child(i)->role() == QAccessible::TreeItem)
            names.push_back(outline->child(i)->text(QAccessible::Name).toStdString());
    return names;
}

TEST_F(OutlineAccessibleTest, RowsFollowTheOpenRowsAndAreFocusedOnlyWithTheOutline)
{
    vcl::TForm form("TOutlineFrm");
    auto* tree = new QTreeWidget(form.ClientArea());
    auto* other = new QLineEdit(form.ClientArea());
    auto* layout = new QVBoxLayout(form.ClientArea());
    layout->addWidget(tree);
    layout->addWidget(other);
    tree->setHeaderHidden(true);
    // Passing the tree as parent makes a top-level row, passing an item makes a row below it.
    // CHORD.WAV therefore starts out hidden, as a new item is closed until it is expanded.
    auto* sounds = new QTreeWidgetItem(tree, QStringList("SystemAsterisk"));
    new QTreeWidgetItem(sounds, QStringList("CHORD.WAV"));
    new QTreeWidgetItem(tree, QStringList("SystemExit"));
    form.SetClientSize(200, 150);
    form.show();
    form.activateWindow();
    // A widget has the keyboard focus only in the active window, so the focus checks further down
    // depend on this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

    QAccessibleInterface* outline = QAccessible::queryAccessibleInterface(tree);
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->role(), QAccessible::Tree);
    EXPECT_EQ(RowNames(outline), (std::vector<std::string>{"SystemAsterisk", "SystemExit"}));
    EXPECT_TRUE(outline->child(0)->state().collapsed);
    EXPECT_FALSE(outline->child(1)->state().expandable) << "a row with nothing below it";
    // Opening the row moves the numbering: child 1 was SystemExit and is CHORD.WAV from here on.
    sounds->setExpanded(true);
    EXPECT_EQ(RowNames(outline), (std::vector<std::string>{"SystemAsterisk", "CHORD.WAV", "SystemExit"}));
    EXPECT_TRUE(outline->child(0)->state().expanded);

    outline->child(1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(tree->currentItem(), sounds->child(0)) << "a press makes the row current";
    tree->setFocus();
    EXPECT_TRUE(outline->child(1)->state().focused);
    // Focused and selected are separate states: the line edit takes the first away and leaves the
    // second.
    other->setFocus();
    EXPECT_FALSE(outline->child(1)->state().focused) << "the focus has left the outline";
    EXPECT_TRUE(outline->child(1)->state().selected) << "the row stays selected";
}

} // namespace
