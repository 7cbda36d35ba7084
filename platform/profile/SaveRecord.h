#pragma once
// The commit record of a save across several files, as databases commit to several files: once
// every replacement is written and synced beside its file, a record naming each replacement and
// its file is made durable in one fixed folder; from then on the save is made, the renames
// follow and the record goes. A record that a killed save left is completed at the next start:
// each replacement still there is renamed into place, and one that is gone was renamed already.
// A record that was not finished names no save, so what it names is dropped and every file
// stays as it was.
//
// A record is named ".profile-commit.<pid>", which no DOS name maps to, and is written as
// ".profile-commit.<pid>.tmp" first.
#include "platform/profile/HostFile.h"

#include <filesystem>
#include <vector>

namespace profile {

class SaveRecord {
public:
    // The records of this process, in that folder.
    explicit SaveRecord(std::filesystem::path folder);

    // Makes the record of these replacements durable; false, with no record, when the folder
    // refuses.
    bool Write(const std::vector<PreparedFile>& files) const;
    // Removes the record once every replacement it names is in place.
    void Remove() const;

    // Completes the saves recorded in the folder by processes that no longer run, and drops
    // what they left of records they did not finish.
    static void CompleteLeftSaves(const std::filesystem::path& folder);

private:
    std::filesystem::path Path() const;

    std::filesystem::path m_folder;
};

} // namespace profile
