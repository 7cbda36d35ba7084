/*
 * Creates a uniquely named folder that lives as long as its object, with free helpers to read a
 * file whole, list a folder and convert line ends.
 */
#include "tests/support/TempDir.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace testsupport {

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "tessaly-test-XXXXXX").string();
    // mkdtemp replaces the six X in place, so it needs the string's own writable buffer.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
}

TempDir::~TempDir()
{
    // Errors go into ec because an exception leaving a destructor would end the program.
    std::error_code ec;
    // Tests make folders read-only; give write access back so the whole tree can go.
    for (auto it = std::filesystem::recursive_directory_iterator(m_path, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
    // The walk above visits only what is inside, so the top folder is handled here.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(m_path, ec);
}

std::filesystem::path TempDir::Write(const std::filesystem::path& relative, const std::string& bytes) const
{
    const auto path = m_path / relative;
    // The relative path may name subfolders that do not exist yet.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
    return path;
}

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    // A file that cannot be opened gives an empty string too.
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> FolderEntries(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Directory iteration order is unspecified.
    std::sort(names.begin(), names.end());
    return names;
}

std::string ToCrlf(const std::string& text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        // A CR already present is kept, so CRLF input becomes CR CR LF.
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

} // namespace testsupport
