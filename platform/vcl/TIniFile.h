#pragma once
// The class library's INI-file object over the private-profile functions. Texts are read
// through a 256-byte buffer, integers are 16-bit, a refused write raises vcl::Exception.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vcl {

class TIniFile {
public:
    // The name as the program gives it; a bare name is a file in the Windows directory.
    explicit TIniFile(std::string fileName);

    const std::string& FileName() const { return m_fileName; }

    std::string ReadString(const std::string& section, const std::string& key, const std::string& defaultValue) const;
    // Decimal or 0x hexadecimal with an optional sign, the low 16 bits; the default when the
    // key is absent or its whole text is no 32-bit number.
    std::int16_t ReadInteger(const std::string& section, const std::string& key, std::int16_t defaultValue) const;
    // An integer read: non-zero is true.
    bool ReadBool(const std::string& section, const std::string& key, bool defaultValue) const;
    // The key names of the section in file order.
    std::vector<std::string> ReadSection(const std::string& section) const;

    void WriteString(const std::string& section, const std::string& key, const std::string& value);
    void WriteInteger(const std::string& section, const std::string& key, int value);
    void WriteBool(const std::string& section, const std::string& key, bool value);
    void EraseSection(const std::string& section);

private:
    // The host file, looked up on first use and kept: an object lives for one load or save.
    const std::filesystem::path& HostPath() const;
    // Raises "Unable to write to <name>" when the write was refused.
    void Check(int written) const;

    std::string m_fileName;
    mutable std::optional<std::filesystem::path> m_hostPath;
};

} // namespace vcl
