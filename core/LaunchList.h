#pragma once
// The launch list: the chosen entries in order, each line a title with its record. Records are
// shared: the list, the dialog's Cancel snapshot and the bar's buttons may hold the same one,
// and it lives while any of them does.
#include "core/RowList.h"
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

class LaunchList : public RowList<LaunchLine> {
public:
    // Entry i's record, shared with whoever holds it; null out of range.
    std::shared_ptr<TGroupItem> Item(int index) const;

    // Keys "Launch(0)" to "Launch(15)" of LaunchBtns; entries whose icon file is gone are dropped.
    void Load(const vcl::TIniFile& ini);
    // Adds the first-run entries present in the current directory, each written at once under
    // the key of its place in the list.
    void AddFirstRunEntries(vcl::TIniFile& ini, const std::string& windowsDir, const std::string& currentDir);
    // Erases LaunchBtns and writes the entries as "Launch(0)" onwards, each its item line.
    void Save(vcl::TIniFile& ini) const;
};
