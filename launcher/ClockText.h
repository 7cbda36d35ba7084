#pragma once
// The clock panel's text and colour: the time as "h:mm ampm" with empty designators, and the
// colour of each ClockColor code.
#include "platform/types/WinTypes.h"

#include <optional>

class ClockText {
public:
    static constexpr int kSize = 16;

    // The separator the pattern's ":" stands for (the system's time separator).
    explicit ClockText(char separator = ':') : m_separator(separator) {}

    // Formats into the object's own buffer, allocation-free: "1:07 " at 13:07, "12:05 " at 00:05.
    const char* Format(const win::SYSTEMTIME& time);
    const char* Text() const { return m_text; }

    // The colour of a ClockColor code (1 lime, 2 red, 3 aqua, 4 yellow); nullopt leaves it unchanged.
    static std::optional<win::COLORREF> Color(int clockColor);

private:
    char m_separator;
    char m_text[kSize] = {};
};
