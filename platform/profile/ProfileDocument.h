#pragma once
// One profile file's text with an index of its sections and keys, read as Windows reads a
// private-profile file. Edits return the new text and leave every other byte as it was.
#include "platform/profile/NameIndex.h"
#include "platform/profile/ProfileText.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace profile {

enum class LineKind { Blank, Comment, Header, Key, Other };

// What one line of a profile file is; offsets are relative to the line's text.
struct LineShape {
    LineKind kind = LineKind::Other;
    std::size_t nameBegin = 0;
    std::size_t nameEnd = 0;
    std::size_t valueBegin = 0;
    std::size_t valueEnd = 0;
};

class ProfileDocument {
public:
    explicit ProfileDocument(std::string text);
    // The index points into the text, so a document stays where it was made.
    ProfileDocument(const ProfileDocument&) = delete;
    ProfileDocument& operator=(const ProfileDocument&) = delete;

    static LineShape ShapeOf(std::string_view line);
    // True when "[section]" and "key=value" read back as that section and that key, so that a
    // write can never add lines or sections of its own.
    static bool CanStore(std::string_view section, std::string_view key, std::string_view value);

    const std::string& Text() const { return m_text; }
    // The value of the first such key in the first such section, trimmed and with one pair of
    // enclosing quotes removed; not cut.
    std::optional<std::string_view> Value(std::string_view section, std::string_view key) const;
    // Key names of the first such section in file order, each name once.
    std::vector<std::string_view> KeyNames(std::string_view section) const;
    // Section names in file order, each name once.
    std::vector<std::string_view> SectionNames() const;

    std::string WithValue(std::string_view section, std::string_view key, std::string_view value) const;
    std::string WithoutKey(std::string_view section, std::string_view key) const;
    // Removes every section of that name with all of its lines.
    std::string WithoutSection(std::string_view section) const;

private:
    struct Line {
        std::size_t begin = 0;
        std::size_t end = 0;  // end of the line's text, before its CR LF or LF
        std::size_t next = 0; // where the next line begins
        LineShape shape;
    };
    struct Section {
        std::string_view name;
        std::size_t header = 0;  // line of the header
        std::size_t end = 0;     // one past its last line
        std::size_t lastKey = 0; // its last key line, or the header when it has none
        std::vector<std::size_t> keyOrder;
        NameIndex keys; // first line of each key name
    };

    void Parse();
    const Section* FindSection(std::string_view name) const;
    std::string_view NameAt(const Line& line) const;
    std::string Splice(std::size_t from, std::size_t to, std::string_view insert) const;
    std::string InsertAfter(std::size_t line, std::string_view text) const;
    std::string AppendSection(std::string_view section, std::string_view keyLine) const;
    std::string WithoutLines(const std::vector<bool>& drop) const;

    std::string m_text;
    std::size_t m_contentEnd = 0; // where a trailing run of ^Z begins
    std::string_view m_lineEnding;
    std::vector<Line> m_lines;
    std::vector<Section> m_sections;
    NameIndex m_sectionIndex; // first section of each name
    std::vector<std::size_t> m_sectionOrder;
};

} // namespace profile
