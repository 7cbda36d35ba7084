/*
 * Parses the text of a profile once into lines, sections and name indexes, then answers lookups
 * and builds edited copies from it. Lines are offsets into m_text and names are views of it, so
 * m_text must stay unchanged for as long as the document or a returned view is in use. The edit
 * methods are const: each returns a whole new text and leaves the document answering for the old
 * one. To see an edit, parse the returned text anew.
 */
#include "platform/profile/ProfileDocument.h"

#include <cstring>

namespace profile {

namespace {

std::string_view Unquote(std::string_view value)
{
    // A lone quote is shorter than 2 and stays. Only one matching pair is taken off, so ""a""
    // keeps its inner quotes.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

std::size_t OffsetIn(std::string_view whole, std::string_view part)
{
    return std::size_t(part.data() - whole.data());
}

bool HasLineBreak(std::string_view text)
{
    return text.find_first_of("\r\n") != std::string_view::npos;
}

} // namespace

ProfileDocument::ProfileDocument(std::string text) : m_text(std::move(text))
{
    Parse();
}

LineShape ProfileDocument::ShapeOf(std::string_view line)
{
    LineShape shape;
    const std::string_view trimmed = TrimBlanks(line);
    if (trimmed.empty()) {
        shape.kind = LineKind::Blank;
        return shape;
    }
    if (trimmed.front() == ';') {
        shape.kind = LineKind::Comment;
        return shape;
    }
    if (trimmed.front() == '[') {
        // The last bracket counts, so [a]b] encloses a]b, and text after it, as in [a] x, is
        // ignored.
        const std::size_t close = trimmed.rfind(']');
        if (close != std::string_view::npos) {
            const std::string_view name = NameOf(trimmed.substr(1, close - 1));
            shape.kind = LineKind::Header;
            shape.nameBegin = OffsetIn(line, name);
            shape.nameEnd = shape.nameBegin + name.size();
            return shape;
        }
        // A "[" line without "]" is no header; it may still be a key line.
    }
    // The first equals sign divides the line, so a=b=1 has the key a and the value b=1. Without
    // one, or with nothing before it, the shape keeps the kind it was made with.
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return shape;
    const std::string_view name = NameOf(line.substr(0, equals));
    if (name.empty())
        return shape;
    const std::string_view value = TrimBlanks(line.substr(equals + 1));
    shape.kind = LineKind::Key;
    shape.nameBegin = OffsetIn(line, name);
    shape.nameEnd = shape.nameBegin + name.size();
    shape.valueBegin = OffsetIn(line, value);
    shape.valueEnd = shape.valueBegin + value.size();
    return shape;
}

bool ProfileDocument::CanStore(std::string_view section, std::string_view key, std::string_view value)
{
    const std::string_view sectionName = NameOf(section);
    const std::string_view keyName = NameOf(key);
    if (sectionName.empty() || keyName.empty() || HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value))
        return false;
    // The check writes the header and the key line and reads them back through ShapeOf, the
    // parser's own rule. A key ;a would come back as a comment, a=b as the key a, and the key [x
    // with the value 1] as a header, so all three are refused.
    const std::string header = "[" + std::string(sectionName) + "]";
    const LineShape headerShape = ShapeOf(header);
    if (headerShape.kind != LineKind::Header ||
        header.compare(headerShape.nameBegin, headerShape.nameEnd - headerShape.nameBegin, sectionName) != 0)
        return false;
    const std::string line = std::string(keyName) + "=" + std::string(value);
    const LineShape keyShape = ShapeOf(line);
    return keyShape.kind == LineKind::Key && keyShape.nameBegin == 0 && keyShape.nameEnd == keyName.size();
}

void ProfileDocument::Parse()
{
    const std::string_view text = m_text;
    m_contentEnd = text.size();
    // Trailing ^Z characters lie outside the lines but stay in m_text, and the edits carry them
    // over.
    while (m_contentEnd > 0 && text[m_contentEnd - 1] == '\x1a')
        --m_contentEnd;

    const std::size_t firstNewline = text.find('\n');
    // The first line ending decides which one added lines get; a text without any gets CR LF.
    const bool crlf = firstNewline == std::string_view::npos || (firstNewline > 0 && text[firstNewline - 1] == '\r');
    m_lineEnding = crlf ? "\r\n" : "\n";

    Section* current = nullptr;
    std::size_t pos = 0;
    while (pos < m_contentEnd) {
        Line line;
        line.begin = pos;
        const void* found = std::memchr(text.data() + pos, '\n', m_contentEnd - pos);
        if (found) {
            const std::size_t newline = std::size_t(static_cast<const char*>(found) - text.data());
            line.next = newline + 1;
            // end leaves the line ending out and next takes it in: for a=1 at 0 followed by CR LF,
            // end is 3 and next is 5. The two are equal only on a last line without an ending.
            line.end = (newline > pos && text[newline - 1] == '\r') ? newline - 1 : newline;
        } else {
            line.end = line.next = m_contentEnd;
        }
        line.shape = ShapeOf(text.substr(line.begin, line.end - line.begin));
        const std::size_t index = m_lines.size();
        m_lines.push_back(line);
        pos = line.next;

        if (line.shape.kind == LineKind::Header) {
            // A section runs up to the next header, so the old one is closed before current moves
            // to the new one. lastKey starts at the header, which puts the first key added to an
            // empty section right below it.
            if (current)
                current->end = index;
            current = &m_sections.emplace_back();
            current->name = NameAt(line);
            current->header = current->lastKey = index;
            m_sectionIndex.Add(current->name, m_sections.size() - 1);
        } else if (line.shape.kind == LineKind::Key && current) {
            current->keys.Add(NameAt(line), index);
            current->lastKey = index;
        }
    }
    if (current)
        current->end = m_lines.size();
    // Sealing makes the indexes searchable and keeps the first of equal names, which is the one
    // that Value then reads.
    m_sectionOrder = m_sectionIndex.Seal();
    for (Section& section : m_sections)
        section.keyOrder = section.keys.Seal();
}

std::string_view ProfileDocument::NameAt(const Line& line) const
{
    return std::string_view(m_text).substr(line.begin + line.shape.nameBegin,
                                           line.shape.nameEnd - line.shape.nameBegin);
}

const ProfileDocument::Section* ProfileDocument::FindSection(std::string_view name) const
{
    const auto index = m_sectionIndex.Find(NameOf(name));
    return index ? &m_sections[*index] : nullptr;
}

std::optional<std::string_view> ProfileDocument::Value(std::string_view section, std::string_view key) const
{
    const Section* found = FindSection(section);
    if (!found)
        return std::nullopt;
    const auto keyLine = found->keys.Find(NameOf(key));
    if (!keyLine)
        return std::nullopt;
    const Line& line = m_lines[*keyLine];
    return Unquote(std::string_view(m_text).substr(line.begin + line.shape.valueBegin,
                                                   line.shape.valueEnd - line.shape.valueBegin));
}

std::vector<std::string_view> ProfileDocument::KeyNames(std::string_view section) const
{
    std::vector<std::string_view> names;
    if (const Section* found = FindSection(section)) {
        names.reserve(found->keyOrder.size());
        for (std::size_t line : found->keyOrder)
            names.push_back(NameAt(m_lines[line]));
    }
    return names;
}

std::vector<std::string_view> ProfileDocument::SectionNames() const
{
    std::vector<std::string_view> names;
    names.reserve(m_sectionOrder.size());
    for (std::size_t index : m_sectionOrder)
        if (!m_sections[index].name.empty()) // "[]" would end a double-null list early
            names.push_back(m_sections[index].name);
    return names;
}

std::string ProfileDocument::WithValue(std::string_view section, std::string_view key, std::string_view value) const
{
    const std::string_view name = NameOf(key);
    std::string keyLine;
    keyLine.reserve(name.size() + 1 + value.size());
    keyLine.append(name).append("=").append(value);

    const Section* found = FindSection(section);
    if (!found)
        return AppendSection(NameOf(section), keyLine);
    // A new key goes below the section's last key, ahead of blank lines and comments that close
    // the section.
    const auto existing = found->keys.Find(name);
    if (!existing)
        return InsertAfter(found->lastKey, keyLine);
    const Line& line = m_lines[*existing];
    // Only the value's own span is replaced: Key = old has it at 6 to 9, so the key's spelling and
    // the blanks around the value stay, while old quotes go with the value.
    return Splice(line.begin + line.shape.valueBegin, line.begin + line.shape.valueEnd, value);
}

std::string ProfileDocument::WithoutKey(std::string_view section, std::string_view key) const
{
    const Section* found = FindSection(section);
    const std::string_view name = NameOf(key);
    if (!found || !found->keys.Find(name))
        return m_text;
    // Every line of that name goes, so that a duplicate does not come back in its place.
    std::vector<bool> drop(m_lines.size(), false);
    // Only the first section of that name is searched, since lookups never read the later ones.
    for (std::size_t i = found->header + 1; i < found->end; ++i)
        if (m_lines[i].shape.kind == LineKind::Key && EqualNoCase(NameAt(m_lines[i]), name))
            drop[i] = true;
    return WithoutLines(drop);
}

std::string ProfileDocument::WithoutSection(std::string_view section) const
{
    const std::string_view name = NameOf(section);
    if (!FindSection(name))
        return m_text;
    std::vector<bool> drop(m_lines.size(), false);
    // All sections of the name go; if only the first went, a later one would be found in its
    // place.
    for (const Section& each : m_sections)
        if (EqualNoCase(each.name, name))
            for (std::size_t i = each.header; i < each.end; ++i)
                drop[i] = true;
    return WithoutLines(drop);
}

std::string ProfileDocument::Splice(std::size_t from, std::size_t to, std::string_view insert) const
{
    std::string out;
    out.reserve(m_text.size() - (to - from) + insert.size());
    out.append(m_text, 0, from).append(insert).append(m_text, to, std::string::npos);
    return out;
}

std::string ProfileDocument::InsertAfter(std::size_t index, std::string_view text) const
{
    const Line& line = m_lines[index];
    if (line.next > line.end)
        return Splice(line.next, line.next, std::string(text).append(m_lineEnding));
    // The last line has no line ending: the file keeps ending without one.
    return Splice(line.end, line.end, std::string(m_lineEnding).append(text));
}

std::string ProfileDocument::AppendSection(std::string_view section, std::string_view keyLine) const
{
    std::string block;
    // An empty text counts as ended, so no blank line comes first. After a=1 without an ending,
    // the block brings one in front and leaves none behind it.
    const bool endsWithNewline = m_contentEnd == 0 || m_text[m_contentEnd - 1] == '\n';
    if (!endsWithNewline)
        block.append(m_lineEnding);
    block.append("[").append(section).append("]").append(m_lineEnding).append(keyLine);
    if (endsWithNewline)
        block.append(m_lineEnding);
    // Before a trailing ^Z, so that DOS readers that stop there still see the section.
    return Splice(m_contentEnd, m_contentEnd, block);
}

std::string ProfileDocument::WithoutLines(const std::vector<bool>& drop) const
{
    std::string out;
    out.reserve(m_text.size());
    for (std::size_t i = 0; i < m_lines.size(); ++i)
        if (!drop[i])
            out.append(m_text, m_lines[i].begin, m_lines[i].next - m_lines[i].begin);
    // Dropping the last line y=2 of a text without a final ending would leave the x=1 above it
    // with one; that is taken off, so the text still ends without. The tail from m_contentEnd on
    // is added afterwards.
    const bool lastHadNoEnding = !m_lines.empty() && m_lines.back().next == m_lines.back().end;
    if (lastHadNoEnding && drop.back() && !out.empty() && out.back() == '\n') {
        out.pop_back();
        if (!out.empty() && out.back() == '\r')
            out.pop_back();
    }
    out.append(m_text, m_contentEnd, std::string::npos);
    return out;
}

} // namespace profile
