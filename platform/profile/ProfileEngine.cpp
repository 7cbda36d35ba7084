#include "platform/profile/ProfileEngine.h"

#include "platform/LogCategories.h"

#include <cerrno>
#include <cstring>

namespace profile {

namespace {

// A few files (the program's, WIN.INI, SYSTEM.INI) are in use; past this the cache starts over.
constexpr std::size_t kMaxCachedFiles = 64;

const std::shared_ptr<const ProfileDocument>& EmptyDocument()
{
    static const auto empty = std::make_shared<const ProfileDocument>(std::string());
    return empty;
}

std::vector<std::string> Copies(const std::vector<std::string_view>& views)
{
    return std::vector<std::string>(views.begin(), views.end());
}

} // namespace

ProfileEngine& ProfileEngine::Instance()
{
    static ProfileEngine engine;
    return engine;
}

ProfileEngine::Loaded ProfileEngine::Load(const std::filesystem::path& file)
{
    Loaded loaded;
    const std::string& key = file.native();
    loaded.state = StatHostFile(file, loaded.stamp);
    if (loaded.state != FileState::Present) {
        m_cache.erase(key);
        loaded.document = EmptyDocument();
        return loaded;
    }
    if (const auto it = m_cache.find(key); it != m_cache.end() && it->second.stamp.SameVersionAs(loaded.stamp)) {
        loaded.document = it->second.document;
        return loaded;
    }
    std::string bytes;
    loaded.state = ReadHostFile(file, loaded.stamp, bytes);
    if (loaded.state != FileState::Present) {
        m_cache.erase(key);
        loaded.document = EmptyDocument();
        return loaded;
    }
    loaded.document = std::make_shared<const ProfileDocument>(std::move(bytes));
    if (m_cache.size() >= kMaxCachedFiles)
        m_cache.clear();
    m_cache[key] = Entry{loaded.stamp, loaded.document};
    return loaded;
}

std::optional<std::string> ProfileEngine::ReadString(const std::filesystem::path& file, std::string_view section,
                                                     std::string_view key)
{
    std::lock_guard lock(m_mutex);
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

template <typename Edit>
bool ProfileEngine::Change(const std::filesystem::path& file, Edit edit)
{
    std::lock_guard lock(m_mutex);
    const Loaded loaded = Load(file);
    // A file that exists but cannot be read is never replaced by one holding only this change.
    if (loaded.state == FileState::Unreadable) {
        qCWarning(lcProfile) << "write to" << file.c_str() << "refused: the file exists but cannot be read";
        return false;
    }
    std::string text = edit(*loaded.document);
    if (text == loaded.document->Text())
        return true;
    errno = 0;
    const auto stamp = ReplaceHostFile(file, text, loaded.state == FileState::Present ? &loaded.stamp : nullptr);
    if (!stamp) {
        qCWarning(lcProfile) << "write to" << file.c_str() << "refused:"
                             << (errno ? std::strerror(errno) : "the file or its folder is read-only");
        return false;
    }
    m_cache[file.native()] = Entry{*stamp, std::make_shared<const ProfileDocument>(std::move(text))};
    return true;
}

bool ProfileEngine::WriteString(const std::filesystem::path& file, std::string_view section, std::string_view key,
                                std::string_view value)
{
    if (!ProfileDocument::CanStore(section, key, value)) {
        qCWarning(lcProfile) << "write to" << file.c_str() << "refused: a profile line cannot hold its name or value";
        return false;
    }
    return Change(file, [&](const ProfileDocument& doc) { return doc.WithValue(section, key, value); });
}

bool ProfileEngine::DeleteKey(const std::filesystem::path& file, std::string_view section, std::string_view key)
{
    return Change(file, [&](const ProfileDocument& doc) { return doc.WithoutKey(section, key); });
}

bool ProfileEngine::DeleteSection(const std::filesystem::path& file, std::string_view section)
{
    return Change(file, [&](const ProfileDocument& doc) { return doc.WithoutSection(section); });
}

} // namespace profile
