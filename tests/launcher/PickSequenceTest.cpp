#include "core/PickSequence.h"

#include "tests/support/SimMachine.h"

#include <set>

namespace {

class PickSequenceTest : public testsupport::SimMachine {};

TEST_F(PickSequenceTest, TableHoldsNumbersFrom0To32766AndCounterStartsAt0)
{
    PickCounter = 77;
    InitPickTable();
    EXPECT_EQ(PickCounter, 0);
    std::set<std::int16_t> distinct;
    for (auto v : PickTable) {
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 32766);
        distinct.insert(v);
    }
    // 1024 uniform draws from 32767 values: nearly all distinct, never a constant table.
    EXPECT_GT(distinct.size(), 900u);
}

TEST_F(PickSequenceTest, SeedComesFromTheTimeOfDay)
{
    m_host.SetTime(9, 0, 0);
    InitPickTable();
    const auto first = PickTable;
    m_host.SetTime(9, 0, 1);
    InitPickTable();
    EXPECT_NE(first, PickTable);
}

TEST_F(PickSequenceTest, RandomPickRules)
{
    InitPickTable();
    PickTable[0] = 32766;
    PickTable[1] = 7;
    PickTable[2] = 12345;

    EXPECT_EQ(RandomPick(0), 0);      // uses entry 0, returns 0, still advances
    EXPECT_EQ(PickCounter, 1);
    EXPECT_EQ(RandomPick(5), 7 % 5);  // entry 1
    EXPECT_EQ(RandomPick(-10), 5);    // entry 2: remainder by |n| for negative n
    EXPECT_EQ(RandomPick(1), 0);
    EXPECT_EQ(PickCounter, 4);
}

TEST_F(PickSequenceTest, SequenceRepeatsEvery1024CallsAndCounterWraps)
{
    InitPickTable();
    for (std::size_t i = 0; i < kPickTableSize; ++i)
        PickTable[i] = std::int16_t(i);
    EXPECT_EQ(RandomPick(32767), 0);
    for (int i = 1; i < 1024; ++i)
        RandomPick(32767);
    EXPECT_EQ(RandomPick(32767), 0) << "the 1025th call reads entry 0 again";

    PickCounter = 65535;
    EXPECT_EQ(RandomPick(32767), 1023);
    EXPECT_EQ(PickCounter, 0);
    EXPECT_EQ(RandomPick(32767), 0);
}

TEST_F(PickSequenceTest, PickIsAlwaysBelowN)
{
    InitPickTable();
    for (std::int16_t n : {1, 2, 3, 7, 151, 32767})
        for (int i = 0; i < 1024; ++i) {
            const auto v = RandomPick(n);
            ASSERT_GE(v, 0);
            ASSERT_LT(v, n);
        }
}

} // namespace
