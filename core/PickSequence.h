#pragma once
// The changers' shared pick sequence: 1024 numbers drawn once at start, read in turn.
#include <array>
#include <cstdint>

constexpr std::size_t kPickTableSize = 1024;

class PickSequence {
public:
    // Seeds from the time of day and fills the table with numbers from 0 to 32766.
    void InitPickTable();
    // The next table entry modulo n: 0 to |n| - 1, or 0 for n = 0; always advances the counter.
    std::int16_t RandomPick(std::int16_t n);
    // The row a changer takes from a list of count rows (count > 0): in turn the row after
    // `last`, which then names it, else the next pick at random.
    int PickRow(bool inTurn, std::int16_t& last, int count);

    std::array<std::int16_t, kPickTableSize> PickTable{};
    // Picks made so far; wraps from 65535 to 0.
    std::uint16_t PickCounter = 0;
};
