#pragma once
// Which topic the viewer shows, the way back through the topics shown before it, the history of
// every topic shown, and the number asked for when the file has no such topic.
#include "builtins/winhelp/HelpFile.h"

#include <optional>
#include <vector>

namespace winhelp {

class HelpNavigator {
public:
    static constexpr std::size_t kMaxHistory = 100;
    // As many as the History window lists.
    static constexpr std::size_t kMaxShown = 40;

    // The file must outlive the navigator. Shows the contents to begin with.
    explicit HelpNavigator(const HelpFile& file);

    // An unknown number shows the contents and is kept as Missing() until the next move.
    void Open(std::uint32_t number);
    void OpenContents();
    // Returns to the topic shown before; false when there is none.
    bool Back();
    bool CanGoBack() const { return !m_back.empty(); }

    // Null only for a file without topics.
    const HelpTopic* Current() const { return m_current; }
    std::optional<std::uint32_t> Missing() const { return m_missing; }
    // Every topic shown, going back too, the current one first; a topic shown twice in a row once.
    const std::vector<const HelpTopic*>& Shown() const { return m_shown; }

private:
    void Show(const HelpTopic* topic);
    void Record();

    const HelpFile& m_file;
    const HelpTopic* m_current = nullptr;
    std::vector<const HelpTopic*> m_back;
    std::vector<const HelpTopic*> m_shown;
    std::optional<std::uint32_t> m_missing;
};

} // namespace winhelp
