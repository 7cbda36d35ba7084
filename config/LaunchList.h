#pragma once
// The launch list: the chosen entries in order, each line a title with its record. Records are
// shared: the list, the dialog's Cancel snapshot and the bar's buttons may hold the same one,
// and it lives while any of them does.
#include "core/TGroupItem.h"

#include <memory>
#include <string>
#include <vector>

namespace vcl {
class TIniFile;
}

struct LaunchLine {
    std::string title;
    std::shared_ptr<TGroupItem> item;
};

class LaunchList {
public:
    int Count() const { return int(m_lines.size()); }
    const LaunchLine& Line(int index) const { return m_lines[std::size_t(index)]; }
    const std::vector<LaunchLine>& Lines() const { return m_lines; }

    void Append(LaunchLine line) { m_lines.push_back(std::move(line)); }
    // Out-of-range indexes remove nothing.
    void Delete(int index);
    void Clear() { m_lines.clear(); }
    void Assign(std::vector<LaunchLine> lines) { m_lines = std::move(lines); }

    // Keys "Launch(0)" to "Launch(15)" of LaunchBtns; entries whose icon file is gone are dropped.
    void Load(const vcl::TIniFile& ini);
    // Adds the first-run entries present in the current directory, each written at once under
    // the key of its place in the list.
    void AddFirstRunEntries(vcl::TIniFile& ini, const std::string& windowsDir, const std::string& currentDir);
    // Erases LaunchBtns and writes the entries as "Launch(0)" onwards, each its item line.
    void Save(vcl::TIniFile& ini) const;

private:
    std::vector<LaunchLine> m_lines;
};
