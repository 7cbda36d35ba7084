#include "core/PickSequence.h"

#include "platform/win/System.h"

#include <random>

void PickSequence::InitPickTable()
{
    win::SYSTEMTIME now;
    win::GetLocalTime(&now);
    // The time of day to the millisecond, plus the tick count, so two starts in one second differ.
    const std::uint32_t seed = ((now.wHour * 60u + now.wMinute) * 60u + now.wSecond) * 1000u +
                               now.wMilliseconds + win::GetTickCount() * 2654435761u;
    std::mt19937 generator(seed);
    std::uniform_int_distribution<int> draw(0, 32766);
    for (auto& entry : PickTable)
        entry = std::int16_t(draw(generator));
    PickCounter = 0;
}

std::int16_t PickSequence::RandomPick(std::int16_t n)
{
    const std::int16_t v = PickTable[PickCounter % kPickTableSize];
    ++PickCounter;
    if (n == 0)
        return 0;
    return std::int16_t(v % n);
}

int PickSequence::PickRow(bool inTurn, std::int16_t& last, int count)
{
    if (!inTurn)
        return RandomPick(std::int16_t(count));
    // A hand-edited negative last row starts the turn again at the first row.
    last = last >= 0 && last < count - 1 ? std::int16_t(last + 1) : std::int16_t(0);
    return last;
}
