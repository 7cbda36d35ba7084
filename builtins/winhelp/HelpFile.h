#pragma once
// A help file of our own text format: topics headed "[number] Title", their paragraphs below,
// and "K: word; other word" lines that give a topic its search keywords.
// The file is one a user may edit, so anything that is not a topic is skipped, never refused.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <vector>

namespace winhelp {

struct HelpParagraph {
    enum class Kind { Text, Bullet };
    Kind kind = Kind::Text;
    std::string text;
};

struct HelpTopic {
    std::uint32_t number = 0;
    std::string title;
    std::vector<HelpParagraph> paragraphs;
    // In the order written, each once.
    std::vector<std::string> keywords;
};

class HelpFile {
public:
    // Bytes past this are not read: no real help file comes near it.
    static constexpr std::size_t kMaxBytes = 8 * 1024 * 1024;
    static constexpr std::size_t kMaxTopics = 10000;
    static constexpr std::size_t kMaxTitle = 255;

    static HelpFile Parse(std::string_view text);
    // nullopt with the reason when the file cannot be read.
    static std::optional<HelpFile> Load(const std::filesystem::path& path, std::error_code& error);

    // In file order; the first one is the contents.
    const std::vector<HelpTopic>& Topics() const { return m_topics; }
    const HelpTopic* Find(std::uint32_t number) const;
    const HelpTopic* Contents() const;

private:
    void Add(HelpTopic topic);

    std::vector<HelpTopic> m_topics;
    std::unordered_map<std::uint32_t, std::size_t> m_index;
};

} // namespace winhelp
