/*
 * Reads and edits profile files through parsed copies held in memory, and puts the changes on
 * disk. Reads and edits alike go through Load, which prefers the open batch's document, then a
 * cached one whose stamp still matches the disk, then a fresh parse. The writers hand Change a
 * function that makes the new text; Change replaces the file at once or, inside a batch, holds the
 * result in m_pending until the outermost EndBatch passes the lot to Replace. One mutex guards the
 * cache and the batch, and it is released before the observers are told.
 */
#include "platform/profile/ProfileEngine.h"

#include "platform/LogCategories.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>

namespace profile {

namespace {

// A few files (the program's, WIN.INI, SYSTEM.INI) are in use; past this the cache starts over.
constexpr std::size_t kMaxCachedFiles = 64;

// The views point into a document's text, which may be freed once the lock is released, so callers
// get strings of their own.
std::vector<std::string> Copies(const std::vector<std::string_view>& views)
{
    return std::vector<std::string>(views.begin(), views.end());
}

void AddSection(std::vector<std::string>& sections, std::string_view section)
{
    // Names that differ only in case are one section; the spelling that came first stays.
    const auto same = [section](const std::string& known) { return EqualNoCase(known, section); };
    if (std::find_if(sections.begin(), sections.end(), same) == sections.end())
        sections.emplace_back(section);
}

// Syncs the folders of the files, so that their names made or renamed last.
void SyncFolders(const std::vector<PreparedFile>& files)
{
    std::set<std::filesystem::path> folders;
    for (const PreparedFile& file : files)
        if (folders.insert(file.target.parent_path()).second)
            SyncFolder(file.target.parent_path());
}

void Drop(const std::vector<PreparedFile>& files)
{
    for (const PreparedFile& file : files)
        DropHostFile(file);
}

} // namespace

ProfileEngine::ProfileEngine(std::filesystem::path saveFolder)
    : m_saveFolder(std::move(saveFolder)), m_record(m_saveFolder)
{
    // Uses the member, since the parameter has already been moved from.
    SaveRecord::CompleteLeftSaves(m_saveFolder);
}

void ProfileEngine::AddSaveObserver(SaveObserver observer)
{
    std::lock_guard lock(m_mutex);
    m_observers.push_back(std::move(observer));
}

// Call with m_mutex released: the mutex is not recursive, so an observer that reads a profile
// through this engine would otherwise deadlock.
void ProfileEngine::TellSaved(const std::vector<SavedFile>& saved) const
{
    if (saved.empty())
        return;
    for (const auto& observer : m_observers)
        observer(saved);
}

// The pointer holds only until m_pending next grows or is swapped out.
ProfileEngine::Pending* ProfileEngine::FindPending(const std::filesystem::path& file)
{
    for (Pending& pending : m_pending)
        if (pending.file == file)
            return &pending;
    return nullptr;
}

// The caller holds m_mutex. The document is never null: a file that is absent or unreadable gets
// m_empty, and the state tells the two apart.
ProfileEngine::Loaded ProfileEngine::Load(const std::filesystem::path& file)
{
    if (const Pending* pending = FindPending(file)) {
        // The state and stamp stay those of the file on disk, while the document carries the
        // batch's edits so far, so later edits build on earlier ones.
        Loaded loaded = pending->original;
        loaded.document = pending->document;
        return loaded;
    }
    Loaded loaded;
    const std::string& key = file.native();
    // A file already cached has had its folder swept; the check costs a cached read nothing.
    // The saves that other processes, killed since, left are completed before their
    // replacements could be taken for stale ones.
    if (!m_cache.contains(key) && m_sweptFolders.insert(file.parent_path().native()).second) {
        SaveRecord::CompleteLeftSaves(m_saveFolder);
        RemoveStaleTemporaries(file.parent_path());
    }
    loaded.state = StatHostFile(file, loaded.stamp);
    if (loaded.state != FileState::Present) {
        m_cache.erase(key);
        loaded.document = m_empty;
        return loaded;
    }
    if (const auto it = m_cache.find(key); it != m_cache.end() && it->second.stamp.SameVersionAs(loaded.stamp)) {
        loaded.document = it->second.document;
        return loaded;
    }
    std::string bytes;
    // The file can vanish or change its permissions after the stat, so the state is checked a
    // second time.
    loaded.state = ReadHostFile(file, loaded.stamp, bytes);
    if (loaded.state != FileState::Present) {
        m_cache.erase(key);
        loaded.document = m_empty;
        return loaded;
    }
    loaded.document = std::make_shared<const ProfileDocument>(std::move(bytes));
    // Clearing loses no unsaved change, because m_pending holds its own references to the batch's
    // documents.
    if (m_cache.size() >= kMaxCachedFiles)
        m_cache.clear();
    m_cache[key] = Entry{loaded.stamp, loaded.document};
    return loaded;
}

std::optional<std::string> ProfileEngine::ReadString(const std::filesystem::path& file, std::string_view section,
                                                     std::string_view key)
{
    std::lock_guard lock(m_mutex);
    // The value is a view into the document. The Loaded that Load returns is gone after this
    // statement, but the cache, m_pending or m_empty still holds the document while the lock is
    // held.
    const auto value = Load(file).document->Value(section, key);
    if (!value)
        return std::nullopt;
    return std::string(CutUtf8(*value, kMaxValue));
}

std::vector<std::string> ProfileEngine::KeyNames(const std::filesystem::path& file, std::string_view section)
{
    std::lock_guard lock(m_mutex);
    return Copies(Load(file).document->KeyNames(section));
}

std::vector<std::string> ProfileEngine::SectionNames(const std::filesystem::path& file)
{
    std::lock_guard lock(m_mutex);
    return Copies(Load(file).document->SectionNames());
}

// Runs edit on the current text and stores the result, in m_pending during a batch and on disk
// otherwise. True means the change is made or was not needed.
template <typename Edit>
bool ProfileEngine::Change(const std::filesystem::path& file, std::string_view section, std::string_view name,
                           Edit edit)
{
    std::unique_lock lock(m_mutex);
    const Loaded loaded = Load(file);
    // A file that exists but cannot be read is never replaced by one holding only this change.
    if (loaded.state == FileState::Unreadable) {
        qCWarning(lcProfile) << "write to" << file.c_str() << "refused: the file exists but cannot be read";
        return false;
    }
    std::string text = edit(*loaded.document);
    // Removing a missing key ends here: no write, no pending entry and no word to the observers.
    if (text == loaded.document->Text())
        return true;
    if (m_batchDepth > 0) {
        auto document = std::make_shared<const ProfileDocument>(std::move(text));
        if (Pending* pending = FindPending(file)) {
            // Only the document moves on; original keeps the first load's stamp, which Replace
            // later hands to PrepareHostFile.
            pending->document = std::move(document);
            AddSection(pending->sections, section);
        }
        // A file or folder that refuses writes refuses the first one, as without a batch.
        else if (!CanReplaceHostFile(file, loaded.state == FileState::Present ? &loaded.stamp : nullptr)) {
            qCWarning(lcProfile) << "write to" << file.c_str() << "refused: the file or its folder is read-only";
            return false;
        }
        else
            m_pending.push_back(Pending{file, name.empty() ? file.filename().string() : std::string(name),
                                        {std::string(section)}, loaded, std::move(document)});
        return true;
    }
    // Cleared so that a refusal that sets no errno is not logged with the reason of some earlier
    // failure.
    errno = 0;
    const auto stamp = ReplaceHostFile(file, text, loaded.state == FileState::Present ? &loaded.stamp : nullptr);
    if (!stamp) {
        qCWarning(lcProfile) << "write to" << file.c_str() << "refused:"
                             << (errno ? std::strerror(errno) : "the file or its folder is read-only");
        return false;
    }
    // Caching the new text under the new file's stamp spares the next read a parse.
    m_cache[file.native()] = Entry{*stamp, std::make_shared<const ProfileDocument>(std::move(text))};
    lock.unlock();
    TellSaved({SavedFile{file, {std::string(section)}}});
    return true;
}

void ProfileEngine::BeginBatch()
{
    std::lock_guard lock(m_mutex);
    ++m_batchDepth;
}

std::optional<std::string> ProfileEngine::EndBatch(bool commit)
{
    std::unique_lock lock(m_mutex);
    // Only the outermost end goes on: with two batches open, the first EndBatch takes the depth
    // from 2 to 1 and returns, whatever its commit says. An end without a begin does nothing.
    if (m_batchDepth == 0 || --m_batchDepth > 0)
        return std::nullopt;
    std::vector<Pending> pending;
    // m_pending is emptied whatever follows, so after a drop or a refusal reads come from the disk
    // again.
    pending.swap(m_pending);
    if (!commit)
        return std::nullopt;
    std::vector<SavedFile> saved;
    const auto refused = Replace(pending, saved);
    lock.unlock();
    TellSaved(saved);
    return refused;
}

// Prepares every file, records the save when there are several, then renames each into place. It
// moves documents and sections out of pending, and saved receives only the files actually
// installed.
std::optional<std::string> ProfileEngine::Replace(std::vector<Pending>& pending, std::vector<SavedFile>& saved)
{
    // Every replacement is written and synced beside its file before any is put in place.
    std::vector<PreparedFile> prepared;
    for (const Pending& change : pending) {
        const Loaded& original = change.original;
        errno = 0;
        auto file = PrepareHostFile(change.file, change.document->Text(),
                                    original.state == FileState::Present ? &original.stamp : nullptr);
        if (!file) {
            qCWarning(lcProfile) << "save of" << change.file.c_str() << "refused:"
                                 << (errno ? std::strerror(errno) : "the file or its folder is read-only");
            // Nothing is in place yet, so removing the replacements made so far leaves every file
            // as it was.
            Drop(prepared);
            return change.name;
        }
        prepared.push_back(std::move(*file));
    }
    // One file is replaced by its rename alone; several are made one unit by the record.
    const bool recorded = prepared.size() > 1;
    if (recorded) {
        // The temporary names must be on disk before a record that relies on them.
        SyncFolders(prepared);
        if (!m_record.Write(prepared)) {
            qCWarning(lcProfile) << "save refused: no save record can be written in" << m_saveFolder.c_str();
            Drop(prepared);
            // No single file refused here, so the first one's name stands for the batch.
            return pending.front().name;
        }
    }
    std::optional<std::string> refused;
    for (std::size_t i = 0; i < pending.size(); ++i) {
        if (!InstallHostFile(prepared[i])) {
            // Past the record the save is made: the next start puts this file in place.
            qCWarning(lcProfile) << "save of" << pending[i].file.c_str()
                                 << (recorded ? "left to the next start:" : "refused:") << std::strerror(errno);
            if (!recorded)
                DropHostFile(prepared[i]);
            // Keeps the first refusal; with a record, the loop still installs the remaining files.
            refused = refused.value_or(pending[i].name);
            continue;
        }
        if (m_cache.size() >= kMaxCachedFiles)
            m_cache.clear();
        m_cache[pending[i].file.native()] = Entry{prepared[i].stamp, std::move(pending[i].document)};
        saved.push_back(SavedFile{pending[i].file, std::move(pending[i].sections)});
    }
    // The renames are synced before the record goes, or a crash between the two could lose a
    // rename with nothing left to complete it. After a refusal the record stays, since the next
    // start needs it.
    if (recorded && !refused) {
        SyncFolders(prepared);
        m_record.Remove();
    }
    return refused;
}

bool ProfileEngine::WriteString(const std::filesystem::path& file, std::string_view section, std::string_view key,
                                std::string_view value, std::string_view name)
{
    // Checked before Change, so a name or value that would not read back never reaches the file or
    // the batch.
    if (!ProfileDocument::CanStore(section, key, value)) {
        qCWarning(lcProfile) << "write to" << file.c_str() << "refused: a profile line cannot hold its name or value";
        return false;
    }
    return Change(file, section, name, [&](const ProfileDocument& doc) { return doc.WithValue(section, key, value); });
}

bool ProfileEngine::DeleteKey(const std::filesystem::path& file, std::string_view section, std::string_view key,
                              std::string_view name)
{
    return Change(file, section, name, [&](const ProfileDocument& doc) { return doc.WithoutKey(section, key); });
}

bool ProfileEngine::DeleteSection(const std::filesystem::path& file, std::string_view section, std::string_view name)
{
    return Change(file, section, name, [&](const ProfileDocument& doc) { return doc.WithoutSection(section); });
}

} // namespace profile
