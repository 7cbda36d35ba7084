#pragma once
// Command-line words as DOS programs were given them, turned into an argument vector for a
// Linux program: no shell ever sees them.
#include <string>
#include <string_view>
#include <vector>

namespace dos {

class CommandArguments {
public:
    // Words separated by blanks and tabs; double quotes keep blanks inside a word and are
    // dropped. Backslashes are path separators, never escapes.
    static std::vector<std::string> Split(std::string_view text);
    // The word as a Linux program needs it. A DOS path (one with a drive or a backslash) becomes
    // its host path; a bare name of a file or folder in dosFolder becomes that file's host
    // path; switches ("/s", "-n") and everything else stay as written.
    static std::string ForHost(const std::string& word, const std::string& dosFolder);
    // The DOS path taken from dosFolder when it is relative; dosFolder may be empty (the
    // namespace's current directory is used then).
    static std::string InFolder(std::string_view dosPath, const std::string& dosFolder);
};

} // namespace dos
