#pragma once
// The pick list's tab stops: one text per stop, in average character widths, each a whole number
// as written (a leading blank survives).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TabStopList {
public:
    // Replaces the stops with those of text, ";" between them; a ";" first belongs to the first
    // stop. A stop that is no whole number raises vcl::Exception with the stop followed by
    // " is an invalid tab stop", keeping the stops before it.
    void Assign(std::string_view text);
    // The stops with ";" between neighbours, cut to 255 characters.
    std::string Text() const;
    const std::vector<std::string>& Entries() const { return m_entries; }

    // Each stop times the average character width, in 16-bit arithmetic.
    std::vector<std::int16_t> Positions(int aveCharWidth) const;

private:
    void Add(std::string token);

    std::vector<std::string> m_entries;
};
