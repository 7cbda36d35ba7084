/*
 * Moves launch entries between LaunchBtns and the rows, building each record from its stored item
 * line and writing that line back. Save numbers keys by row, so gaps left by entries dropped in
 * Load close at the next save.
 */
#include "core/LaunchList.h"

#include "core/StoredLists.h"
#include "platform/vcl/TIniFile.h"

std::shared_ptr<TGroupItem> LaunchList::Item(int index) const
{
    return index >= 0 && index < Count() ? m_rows[std::size_t(index)].item : nullptr;
}

void LaunchList::Load(const vcl::TIniFile& ini)
{
    for (int n = 0; n < kMaxLaunchEntries; ++n)
        if (auto entry = LaunchEntryFromStored(ini.ReadString(kLaunchSection, LaunchKey(n), ""))) {
            auto item = std::make_shared<TGroupItem>(std::move(*entry));
            Append({item->Title, item});
        }
}

void LaunchList::AddFirstRunEntries(vcl::TIniFile& ini, const std::string& windowsDir, const std::string& currentDir)
{
    for (const std::string& line : FirstRunItemLines(windowsDir, currentDir)) {
        // Count() is read before Append, so the key carries the index the new row is about to
        // take.
        ini.WriteString(kLaunchSection, LaunchKey(Count()), line);
        auto item = std::make_shared<TGroupItem>(line);
        Append({item->Title, item});
    }
}

void LaunchList::Save(vcl::TIniFile& ini) const
{
    ini.EraseSection(kLaunchSection);
    for (int i = 0; i < Count(); ++i)
        ini.WriteString(kLaunchSection, LaunchKey(i), m_rows[std::size_t(i)].item->ItemLine);
}
