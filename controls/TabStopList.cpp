/*
 * Keeps tab stops as the texts they were given in, so Text can return them as written, and turns
 * them into numbers afresh for Positions. Add checks each stop with StopValue before storing it,
 * so the later conversion meets stops that have already passed as numbers.
 */
#include "controls/TabStopList.h"

#include "platform/vcl/Exception.h"
#include "platform/vcl/SysUtils.h"

namespace {

constexpr std::size_t kMaxText = 255;

std::int32_t StopValue(const std::string& token)
{
    const auto value = vcl::StrToInt(token);
    if (!value)
        throw vcl::Exception(token + " is an invalid tab stop");
    return *value;
}

} // namespace

void TabStopList::Assign(std::string_view text)
{
    m_entries.clear();
    if (text.empty())
        return;
    std::string token;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ';' && i > 0) {
            Add(std::move(token));
            token.clear();
        } else {
            token += text[i];
        }
    }
    Add(std::move(token));
}

void TabStopList::Add(std::string token)
{
    StopValue(token);
    m_entries.push_back(std::move(token));
}

std::string TabStopList::Text() const
{
    std::string text;
    for (const std::string& entry : m_entries) {
        // Compared by address, not by text: in 8;8 the second stop equals the first yet needs its
        // separator.
        if (&entry != &m_entries.front())
            text += ';';
        text += entry;
    }
    return text.substr(0, kMaxText);
}

std::vector<std::int16_t> TabStopList::Positions(int aveCharWidth) const
{
    std::vector<std::int16_t> positions;
    positions.reserve(m_entries.size());
    // Multiplied in 64 bits so that the product cannot overflow, then cut down: 5000 times 8 gives
    // 40000, stored as -25536.
    for (const std::string& entry : m_entries)
        positions.push_back(vcl::Low16(std::int32_t(std::uint32_t(std::int64_t(StopValue(entry)) * aveCharWidth))));
    return positions;
}
