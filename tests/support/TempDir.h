#pragma once
// A fresh folder under the system's temporary directory, removed with its contents at the end.
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    // Writes the bytes exactly as given (no newline translation) and returns the file's path.
    std::filesystem::path Write(const std::filesystem::path& relative, const std::string& bytes) const;

private:
    std::filesystem::path m_path;
};

std::string ReadFile(const std::filesystem::path& path);
// The names of the folder's entries, sorted.
std::vector<std::string> FolderEntries(const std::filesystem::path& folder);
// The same text with every LF turned into CRLF.
std::string ToCrlf(const std::string& text);

} // namespace testsupport
