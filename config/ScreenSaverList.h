#pragma once
// The screen-saver list's rows (description, tab, "^", full path); the screen-saver changer
// picks from them.
#include <string>
#include <vector>

namespace vcl {
class TIniFile;
}
struct WindowSettings;

class ScreenSaverList {
public:
    int Count() const { return int(m_lines.size()); }
    const std::vector<std::string>& Lines() const { return m_lines; }
    void Assign(std::vector<std::string> lines) { m_lines = std::move(lines); }
    void Clear() { m_lines.clear(); }

    // Keys "0" to "150" of ScreenSaver in order; empty values and missing files are skipped.
    void Load(const vcl::TIniFile& settings);
    // Erases ScreenSaver, writes SSTimer and SSDir, then each non-empty row under its index.
    void Save(vcl::TIniFile& settings, const WindowSettings& values) const;

private:
    std::vector<std::string> m_lines;
};
