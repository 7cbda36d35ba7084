#pragma once
// What the viewer's command line asks for, "[-n <context>] <help file>", with the file read;
// or the message that says why nothing can be shown, and the exit code that goes with it.
#include "builtins/winhelp/HelpFile.h"

#include <optional>
#include <string>
#include <vector>

namespace winhelp {

class HelpRequest {
public:
    static constexpr int kUsageError = 2;
    static constexpr int kFileError = 1;

    // The arguments after the program's name.
    static HelpRequest FromArguments(const std::vector<std::string>& args);

    bool Ok() const { return m_file.has_value(); }
    // Set when !Ok().
    const std::string& Error() const { return m_error; }
    int ExitCode() const { return m_exitCode; }

    const std::filesystem::path& Path() const { return m_path; }
    // Without -n the contents are shown.
    std::optional<std::uint32_t> Context() const { return m_context; }
    HelpFile TakeFile() { return std::move(*m_file); }

private:
    static HelpRequest Failure(int exitCode, std::string error);

    std::filesystem::path m_path;
    std::optional<std::uint32_t> m_context;
    std::optional<HelpFile> m_file;
    std::string m_error;
    int m_exitCode = 0;
};

} // namespace winhelp
