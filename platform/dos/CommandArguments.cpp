/*
 * Splits a DOS command line into words and turns those that name files into host paths. ForHost
 * resolves a word through InFolder and the namespace, and hands it back unchanged when no host
 * path results.
 */
#include "platform/dos/CommandArguments.h"

#include "platform/dos/DosNamespace.h"
#include "platform/dos/DosPath.h"

#include <filesystem>

namespace dos {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool HasDrive(std::string_view word)
{
    return word.size() >= 2 && word[1] == ':'
        && ((word[0] >= 'A' && word[0] <= 'Z') || (word[0] >= 'a' && word[0] <= 'z'));
}

} // namespace

// The text a "b c"d gives two words, a and b cd; an unclosed quote takes in the rest of the text.
std::vector<std::string> CommandArguments::Split(std::string_view text)
{
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (char c : text) {
        if (c == '"') {
            quoted = !quoted;
            // A quote alone opens a word, so "" yields an empty one.
            inWord = true;
        } else if (IsBlank(c) && !quoted) {
            if (inWord)
                words.push_back(std::move(word));
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words.push_back(std::move(word));
    return words;
}

std::string CommandArguments::InFolder(std::string_view dosPath, const std::string& dosFolder)
{
    const auto path = dos::DosPath::Parse(dosPath);
    const auto folder = dos::DosPath::Parse(dosFolder);
    // Without an absolute folder to start from, a relative path stays as given.
    if (!path || !folder || !folder->IsAbsolute() || path->IsAbsolute())
        return std::string(dosPath);
    return path->Against(*folder).ToString();
}

std::string CommandArguments::ForHost(const std::string& word, const std::string& dosFolder)
{
    // "/s" is a switch in DOS and a host path already on Linux: either way it stays.
    if (word.empty() || word[0] == '/' || word[0] == '-')
        return word;
    const auto& ns = dos::DosNamespace::Current();
    const bool dosPath = HasDrive(word) || word.find('\\') != std::string::npos;
    const auto host = ns.ToHost(InFolder(word, dosFolder));
    if (!host)
        return word;
    if (dosPath)
        return host->string();
    // A bare word may be plain text, so it becomes a path only if that file exists; a failed check
    // leaves it as written.
    std::error_code ec;
    return std::filesystem::exists(*host, ec) ? host->string() : word;
}

} // namespace dos
