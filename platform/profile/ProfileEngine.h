#pragma once
// Windows private-profile semantics over host files. Each file is parsed once and kept until
// its size or modification time changes; every change replaces the file atomically, and a batch
// that changes several files replaces them as one unit through a save record. The first use of
// a folder removes what interrupted replacements left in it.
#include "platform/profile/HostFile.h"
#include "platform/profile/ProfileDocument.h"
#include "platform/profile/SaveRecord.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace profile {

// A file that a committed change replaced, with the sections the change touched (each as the
// program named it, in the order first touched).
struct SavedFile {
    std::filesystem::path file;
    std::vector<std::string> sections;
};

class ProfileEngine {
public:
    // Keeps the save records of batches in `saveFolder`, and first completes the saves that
    // killed processes left recorded there.
    explicit ProfileEngine(std::filesystem::path saveFolder);

    // Told, after the files are replaced and outside the engine's lock, of each write made
    // outside a batch and of each committed batch; a change that leaves a file as it was and a
    // dropped batch tell nothing.
    using SaveObserver = std::function<void(const std::vector<SavedFile>& saved)>;
    void AddSaveObserver(SaveObserver observer);

    // The value of the first key of that name in the first section of that name, trimmed,
    // unquoted and cut at kMaxValue as Windows reads it; nullopt when the file, section or key
    // is absent.
    std::optional<std::string> ReadString(const std::filesystem::path& file, std::string_view section,
                                          std::string_view key);
    // The key names of the first section of that name, in file order.
    std::vector<std::string> KeyNames(const std::filesystem::path& file, std::string_view section);
    std::vector<std::string> SectionNames(const std::filesystem::path& file);

    // Each returns false, with the file as it was, when the name cannot be stored or the
    // system refuses the write. Removing what is not there succeeds and writes nothing. `name`
    // is the file as the program named it, for the message when a batch cannot replace it.
    bool WriteString(const std::filesystem::path& file, std::string_view section, std::string_view key,
                     std::string_view value, std::string_view name = {});
    bool DeleteKey(const std::filesystem::path& file, std::string_view section, std::string_view key,
                   std::string_view name = {});
    bool DeleteSection(const std::filesystem::path& file, std::string_view section, std::string_view name = {});

    // Between BeginBatch and EndBatch the changes are made in memory and read back from there;
    // EndBatch(true) then replaces each changed file once, with the bytes the changes one by
    // one would have given, all of them as one unit: a kill at any moment leaves every file as
    // it was or every file replaced. When a file refuses, every file stays as it was, and it
    // returns the name of the first that refused (as the program first named it, else the host
    // file's name).
    // EndBatch(false) drops the changes. Batches nest; the outermost end decides.
    void BeginBatch();
    std::optional<std::string> EndBatch(bool commit);

private:
    struct Entry {
        FileStamp stamp;
        std::shared_ptr<const ProfileDocument> document;
    };
    struct Loaded {
        FileState state = FileState::Absent;
        FileStamp stamp;
        std::shared_ptr<const ProfileDocument> document; // empty document when absent
    };

    // A file changed in the open batch: as it was loaded, and its text now.
    struct Pending {
        std::filesystem::path file;
        std::string name;
        std::vector<std::string> sections;
        Loaded original;
        std::shared_ptr<const ProfileDocument> document;
    };

    Loaded Load(const std::filesystem::path& file);
    Pending* FindPending(const std::filesystem::path& file);
    template <typename Edit>
    bool Change(const std::filesystem::path& file, std::string_view section, std::string_view name, Edit edit);
    // Replaces the files of a committed batch; the name of a file that refused.
    std::optional<std::string> Replace(std::vector<Pending>& pending, std::vector<SavedFile>& saved);
    void TellSaved(const std::vector<SavedFile>& saved) const;

    std::filesystem::path m_saveFolder;
    SaveRecord m_record;
    std::mutex m_mutex;
    std::unordered_map<std::string, Entry> m_cache;
    // Folders already rid of the temporary files of saves that were cut short.
    std::unordered_set<std::string> m_sweptFolders;
    int m_batchDepth = 0;
    std::vector<Pending> m_pending;
    std::vector<SaveObserver> m_observers;
    // What an absent or unreadable file reads as.
    std::shared_ptr<const ProfileDocument> m_empty = std::make_shared<const ProfileDocument>(std::string());
};

} // namespace profile
