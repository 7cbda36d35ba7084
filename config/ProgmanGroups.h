#pragma once
// The exchange with Program Manager over DDE (service and topic "PROGMAN"): "GROUPS" names one
// group per line, and each group's item answers its description line, then one item line per
// item. Every exchange opens the link for itself and closes it when done; an unanswered link
// or request counts as an empty reply.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {
class TDdeClientConv;
}

struct ProgramGroup {
    std::string name;
    std::vector<std::string> titles;
};

class ProgmanGroups {
public:
    explicit ProgmanGroups(vcl::TDdeClientConv& conversation) : m_conversation(conversation) {}

    // The groups and their item titles, both sorted without case.
    std::vector<ProgramGroup> Read();
    // The last item line of the group whose title is exactly this one; nullopt when none is.
    std::optional<std::string> ItemLine(const std::string& group, const std::string& title);

    // The reply's lines at CR LF or LF, each cut to 255 characters; a final empty line does not count.
    static std::vector<std::string> ReplyLines(std::string_view reply);
    // Sorted by their text with ASCII letters folded; equal texts keep their order.
    static void SortNoCase(std::vector<std::string>& texts);

private:
    void Open();
    std::vector<std::string> Request(const std::string& item);

    vcl::TDdeClientConv& m_conversation;
};
