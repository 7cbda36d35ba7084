// Profile files are hand-edited or come from other systems: any bytes. Every listed key must
// read back, and each change must do what it says and leave every other key as it was.
#include "platform/context/PlatformContext.h"
#include "platform/profile/ProfileDocument.h"
#include "platform/profile/ProfileEngine.h"
#include "platform/profile/ProfileFunctions.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <map>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

using profile::ProfileDocument;

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

// Every readable (section, key) with its value, keyed by the folded names.
using Values = std::map<std::pair<std::string, std::string>, std::string>;

std::string Folded(std::string_view name)
{
    std::string out(name);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return out;
}

Values ReadAll(const ProfileDocument& doc)
{
    Values values;
    std::map<std::string, int> seenSections;
    for (std::string_view section : doc.SectionNames()) {
        Require(!section.empty() && section.size() <= profile::kMaxName);
        Require(seenSections[Folded(section)]++ == 0);
        std::map<std::string, int> seenKeys;
        for (std::string_view key : doc.KeyNames(section)) {
            Require(!key.empty() && key.size() <= profile::kMaxName && key.find('\n') == std::string_view::npos);
            Require(seenKeys[Folded(key)]++ == 0);
            const auto value = doc.Value(section, key);
            Require(value.has_value() && value->find('\n') == std::string_view::npos);
            values[{Folded(section), Folded(key)}] = std::string(*value);
        }
    }
    return values;
}

// The values of `after` equal those of `before`, except for the (section, key) pairs that
// `changed` accepts.
template <typename Changed>
void RequireOthersKept(const Values& before, const Values& after, Changed changed)
{
    for (const auto& [name, value] : before)
        if (!changed(name)) {
            const auto it = after.find(name);
            Require(it != after.end() && it->second == value);
        }
    for (const auto& [name, value] : after)
        Require(changed(name) || before.count(name));
}

// A name or value from the input: a slice of it, or one that the file already has.
std::string_view Pick(std::string_view text, std::size_t seed, const std::vector<std::string_view>& existing)
{
    if (!existing.empty() && seed % 3 != 0)
        return existing[seed % existing.size()];
    const std::size_t start = text.empty() ? 0 : seed % text.size();
    return text.substr(start, (seed / 7) % 12);
}

void CheckDocument(std::string_view text)
{
    const ProfileDocument doc{std::string(text)};
    const Values before = ReadAll(doc);

    const std::size_t seed = text.empty() ? 0 : std::size_t(text.front()) * 131 + std::size_t(text.back());
    const auto sections = doc.SectionNames();
    const std::string section(Pick(text, seed, sections));
    const std::string key(Pick(text, seed / 3 + 1, doc.KeyNames(section)));
    const std::string value(text.substr(text.size() / 2, seed % 40));
    const auto name = std::make_pair(Folded(profile::NameOf(section)), Folded(profile::NameOf(key)));

    if (ProfileDocument::CanStore(section, key, value)) {
        const ProfileDocument written{doc.WithValue(section, key, value)};
        // The value reads back as it would from a file holding nothing else.
        const ProfileDocument alone{"[" + section + "]\n" + key + "=" + value + "\n"};
        Require(written.Value(section, key) == alone.Value(section, key));
        RequireOthersKept(before, ReadAll(written), [&](const auto& n) { return n == name; });
    }

    const ProfileDocument withoutKey{doc.WithoutKey(section, key)};
    Require(!withoutKey.Value(section, key));
    RequireOthersKept(before, ReadAll(withoutKey), [&](const auto& n) { return n == name; });

    const ProfileDocument withoutSection{doc.WithoutSection(section)};
    Require(withoutSection.KeyNames(section).empty());
    RequireOthersKept(before, ReadAll(withoutSection), [&](const auto& n) { return n.first == name.first; });
}

// The same bytes as a file, through the engine and the functions the system calls.
void CheckFile(std::string_view text)
{
    // A folder of its own in memory where there is one, with the layer's context over a prefix
    // inside it, removed when the fuzzer exits.
    struct Folder {
        std::filesystem::path path;
        std::optional<platform::PlatformContext> context;
        Folder()
        {
            const std::filesystem::path shm = "/dev/shm";
            path = (std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path()) /
                   ("profile-fuzz-" + std::to_string(::getpid()));
            std::filesystem::create_directories(path);
            context.emplace(path / "prefix");
        }
        ~Folder()
        {
            context.reset();
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static const Folder folder;
    const std::filesystem::path file = folder.path / "fuzz.ini";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(text.data(), std::streamsize(text.size()));
    }
    char buffer[300];
    Require(profile::GetPrivateProfileString(nullptr, nullptr, "", buffer, sizeof buffer, file) <= 299);
    auto& engine = platform::PlatformContext::Current().Profiles();
    for (const std::string& section : engine.SectionNames(file)) {
        Require(profile::GetPrivateProfileString(section.c_str(), nullptr, "", buffer, 64, file) <= 63);
        for (const std::string& key : engine.KeyNames(file, section)) {
            const int length = profile::GetPrivateProfileString(section.c_str(), key.c_str(), "", buffer, 100, file);
            Require(length >= 0 && length <= 99 && buffer[length] == '\0');
            (void)profile::GetPrivateProfileInt(section.c_str(), key.c_str(), 0, file);
        }
    }
    const std::string value(text.substr(0, std::min<std::size_t>(text.size(), 20)));
    if (engine.WriteString(file, "Fuzz", "Key", value)) {
        const auto back = engine.ReadString(file, "Fuzz", "Key");
        Require(back.has_value());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The checks walk every key several times, so long inputs cost much and find nothing new:
    // every case of the parser (names at their limit, values past 255) fits in this much.
    constexpr std::size_t kMaxInput = 512;
    const std::string_view text(reinterpret_cast<const char*>(data), std::min(size, kMaxInput));
    CheckDocument(text);
    CheckFile(text);
    return 0;
}
