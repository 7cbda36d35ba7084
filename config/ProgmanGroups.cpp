/*
 * Asks Program Manager for its groups and items and turns the text replies into sorted titles or
 * one raw item line. Read and ItemLine each open the link before their first request and close it
 * after the last; ReplyLines splits what comes back.
 */
#include "config/ProgmanGroups.h"

#include "core/GetField.h"
#include "platform/dos/DirectoryCache.h"
#include "platform/vcl/TDdeClientConv.h"

#include <algorithm>

namespace {

constexpr const char* kProgman = "PROGMAN";

// Line 0 of a group's reply is the group's own description.
std::vector<std::string> ItemLines(std::vector<std::string> lines)
{
    // An unanswered request gives no lines at all, and erasing from an empty vector is undefined.
    if (!lines.empty())
        lines.erase(lines.begin());
    return lines;
}

} // namespace

std::vector<std::string> ProgmanGroups::ReplyLines(std::string_view reply)
{
    std::vector<std::string> lines;
    while (!reply.empty()) {
        const std::size_t end = reply.find('\n');
        std::string_view line = reply.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.emplace_back(CutText(line));
        if (end == std::string_view::npos)
            break;
        // Dropping the LF too ends the loop after a closing line break: "A\r\nB\r\n" gives A and
        // B, while an empty line between others is kept.
        reply.remove_prefix(end + 1);
    }
    return lines;
}

void ProgmanGroups::SortNoCase(std::vector<std::string>& texts)
{
    std::stable_sort(texts.begin(), texts.end(),
                     [](const std::string& a, const std::string& b) { return dos::FoldCase(a) < dos::FoldCase(b); });
}

void ProgmanGroups::Open()
{
    m_conversation.SetLink(kProgman, kProgman);
    m_conversation.OpenLink();
}

std::vector<std::string> ProgmanGroups::Request(const std::string& item)
{
    const auto reply = m_conversation.RequestData(item);
    return reply ? ReplyLines(*reply) : std::vector<std::string>{};
}

std::vector<ProgramGroup> ProgmanGroups::Read()
{
    Open();
    std::vector<std::string> names = Request("GROUPS");
    SortNoCase(names);
    std::vector<ProgramGroup> groups;
    for (std::string& name : names) {
        ProgramGroup group{std::move(name), {}};
        // The title stands between the first pair of quotes: a line starting "Write", has Write as
        // its second field.
        for (const std::string& line : ItemLines(Request(group.name)))
            group.titles.push_back(GetField(line, "\"", 2));
        SortNoCase(group.titles);
        groups.push_back(std::move(group));
    }
    m_conversation.CloseLink();
    return groups;
}

std::optional<std::string> ProgmanGroups::ItemLine(const std::string& group, const std::string& title)
{
    Open();
    std::optional<std::string> found;
    // The loop runs on after a match, so the last of several equal titles wins.
    for (std::string& line : ItemLines(Request(group)))
        if (GetField(line, "\"", 2) == title)
            found = std::move(line);
    m_conversation.CloseLink();
    return found;
}
