// The pick list's notices: OnClick for every change the user makes, OnChange after it when the
// current item is another than at the last OnChange, and Space toggling the focused row's mark.
#include "controls/TPickList.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Both signals append to one log, so a test sees their order as well as their number.
class PickListEventsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_list.setSelectionMode(QAbstractItemView::MultiSelection);
        m_list.addItems({"one", "two", "three"});
        m_list.resize(175, 80);
        m_list.show();
        QApplication::processEvents();
        // Connected only after the list is filled and shown, so nothing from the setup reaches the
        // log.
        QObject::connect(&m_list, &TPickList::OnClick, [this] { m_events.push_back("click"); });
        QObject::connect(&m_list, &TPickList::OnChange, [this](TPickList* sender) {
            EXPECT_EQ(sender, &m_list);
            // LastIndex is read inside the handler, which checks that it already holds the new row
            // when OnChange arrives.
            m_events.push_back("change " + std::to_string(m_list.LastIndex()));
        });
    }
    void Press(int row)
    {
        QTest::mouseClick(m_list.viewport(), Qt::LeftButton, {}, m_list.visualItemRect(m_list.item(row)).center());
    }
    // Empties the log as it returns it, so each expectation covers just the steps since the
    // previous call.
    std::vector<std::string> Events() { return std::exchange(m_events, {}); }

    TPickList m_list{nullptr};
    std::vector<std::string> m_events;
};

TEST_F(PickListEventsTest, ChangeFollowsClickOnlyWhenTheCurrentItemMoved)
{
    EXPECT_EQ(m_list.LastIndex(), -1);
    Press(0);
    EXPECT_EQ(Events(), (std::vector<std::string>{"click", "change 0"}));
    EXPECT_TRUE(m_list.item(0)->isSelected());
    Press(0);
    // The second press clears the mark, but row 0 stays current, so no change follows the click.
    EXPECT_EQ(Events(), std::vector<std::string>{"click"});
    EXPECT_FALSE(m_list.item(0)->isSelected());
    Press(2);
    EXPECT_EQ(Events(), (std::vector<std::string>{"click", "change 2"}));
    // A press below the rows changes nothing.
    QTest::mouseClick(m_list.viewport(), Qt::LeftButton, {}, QPoint(50, 75));
    EXPECT_EQ(Events(), std::vector<std::string>{});
}

TEST_F(PickListEventsTest, ADragOverRowsTogglesOnlyTheRowPressed)
{
    const QPoint first = m_list.visualItemRect(m_list.item(0)).center();
    const QPoint last = m_list.visualItemRect(m_list.item(2)).center();
    QTest::mousePress(m_list.viewport(), Qt::LeftButton, {}, first);
    // A move has no button of its own, hence NoButton; LeftButton in the held buttons is what
    // makes it a drag.
    QMouseEvent move(QEvent::MouseMove, last, m_list.viewport()->mapToGlobal(last), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(m_list.viewport(), &move);
    QTest::mouseRelease(m_list.viewport(), Qt::LeftButton, {}, last);
    EXPECT_TRUE(m_list.item(0)->isSelected());
    // Row 1 lies between press and release and row 2 is under the release, yet neither may be
    // marked.
    EXPECT_FALSE(m_list.item(1)->isSelected());
    EXPECT_FALSE(m_list.item(2)->isSelected());
}

TEST_F(PickListEventsTest, KeysMoveAndSpaceTogglesTheFocusedRow)
{
    m_list.setFocus();
    // NoUpdate moves the current row without marking it. The log expected after the Down key shows
    // that this call adds no entry.
    m_list.setCurrentRow(0, QItemSelectionModel::NoUpdate);
    QTest::keyClick(&m_list, Qt::Key_Down);
    EXPECT_EQ(m_list.currentRow(), 1);
    EXPECT_EQ(Events(), (std::vector<std::string>{"click", "change 1"}));
    QTest::keyClick(&m_list, Qt::Key_Space);
    EXPECT_TRUE(m_list.item(1)->isSelected());
    // Row 0 was current before the Down key, so this shows that moving leaves no mark behind.
    EXPECT_FALSE(m_list.item(0)->isSelected());
    EXPECT_EQ(Events(), std::vector<std::string>{"click"});
    QTest::keyClick(&m_list, Qt::Key_Space);
    EXPECT_FALSE(m_list.item(1)->isSelected());
}

} // namespace
