#pragma once
// The keywords of a help file's topics as the Search dialog lists them: in alphabetical order
// whatever their case, each once with the topics that carry it in file order, and the ones that
// begin with what the user has typed.
#include "builtins/winhelp/HelpFile.h"

#include <string>
#include <string_view>
#include <vector>

namespace winhelp {

struct KeywordEntry {
    // As the first topic that carries it spells it.
    std::string keyword;
    std::vector<const HelpTopic*> topics;
};

class KeywordIndex {
public:
    // The file must outlive the index.
    explicit KeywordIndex(const HelpFile& file);

    const std::vector<KeywordEntry>& Entries() const { return m_entries; }
    // The entries whose keyword begins with the typed text, ignoring case and the spaces before
    // it; all of them for an empty text.
    std::vector<const KeywordEntry*> Beginning(std::string_view typed) const;

private:
    std::vector<KeywordEntry> m_entries;
};

} // namespace winhelp
