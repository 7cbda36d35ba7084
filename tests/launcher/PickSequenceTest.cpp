#include "core/PickSequence.h"

#include "tests/support/SimMachine.h"

#include <set>

namespace {

class PickSequenceTest : public testsupport::SimMachine {
protected:
    PickSequence& m_picks = m_state.Picks;
};

TEST_F(PickSequenceTest, TableHoldsNumbersFrom0To32766AndCounterStartsAt0)
{
    m_picks.PickCounter = 77;
    m_picks.InitPickTable();
    EXPECT_EQ(m_picks.PickCounter, 0);
    std::set<std::int16_t> distinct;
    for (auto v : m_picks.PickTable) {
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 32766);
        distinct.insert(v);
    }
    // 1024 uniform draws from 32767 values: nearly all distinct, never a constant table.
    EXPECT_GT(distinct.size(), 900u);
}

// The table follows the clock and the tick count and nothing else: a constant seed gives one
// table for different times, a seed from elsewhere two tables for the same time.
TEST_F(PickSequenceTest, SeedComesFromTheTimeOfDay)
{
    struct Start {
        int hour, minute, second;
        win::DWORD ticks;
    };
    const auto tableAt = [this](const Start& start) {
        m_host.SetTime(start.hour, start.minute, start.second);
        m_host.SetTickCount(start.ticks);
        PickSequence picks;
        picks.InitPickTable();
        return picks.PickTable;
    };
    const Start base{9, 0, 0, 5000};
    const auto first = tableAt(base);
    EXPECT_EQ(tableAt(base), first) << "the same time and tick count draw the same table";
    for (const Start& other : {Start{9, 0, 1, 5000}, Start{9, 1, 0, 5000}, Start{21, 0, 0, 5000}, Start{9, 0, 0, 5001}})
        EXPECT_NE(tableAt(other), first) << other.hour << ":" << other.minute << ":" << other.second << " tick "
                                         << other.ticks;
}

TEST_F(PickSequenceTest, RandomPickRules)
{
    m_picks.InitPickTable();
    m_picks.PickTable[0] = 32766;
    m_picks.PickTable[1] = 7;
    m_picks.PickTable[2] = 12345;

    EXPECT_EQ(m_picks.RandomPick(0), 0);      // uses entry 0, returns 0, still advances
    EXPECT_EQ(m_picks.PickCounter, 1);
    EXPECT_EQ(m_picks.RandomPick(5), 7 % 5);  // entry 1
    EXPECT_EQ(m_picks.RandomPick(-10), 5);    // entry 2: remainder by |n| for negative n
    EXPECT_EQ(m_picks.RandomPick(1), 0);
    EXPECT_EQ(m_picks.PickCounter, 4);
}

TEST_F(PickSequenceTest, SequenceRepeatsEvery1024CallsAndCounterWraps)
{
    m_picks.InitPickTable();
    for (std::size_t i = 0; i < kPickTableSize; ++i)
        m_picks.PickTable[i] = std::int16_t(i);
    EXPECT_EQ(m_picks.RandomPick(32767), 0);
    for (int i = 1; i < 1024; ++i)
        m_picks.RandomPick(32767);
    EXPECT_EQ(m_picks.RandomPick(32767), 0) << "the 1025th call reads entry 0 again";

    m_picks.PickCounter = 65535;
    EXPECT_EQ(m_picks.RandomPick(32767), 1023);
    EXPECT_EQ(m_picks.PickCounter, 0);
    EXPECT_EQ(m_picks.RandomPick(32767), 0);
}

TEST_F(PickSequenceTest, PickIsAlwaysBelowN)
{
    m_picks.InitPickTable();
    for (std::int16_t n : {1, 2, 3, 7, 151, 32767})
        for (int i = 0; i < 1024; ++i) {
            const auto v = m_picks.RandomPick(n);
            ASSERT_GE(v, 0);
            ASSERT_LT(v, n);
        }
}

} // namespace
