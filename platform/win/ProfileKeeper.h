#pragma once
// Keeps the keys of profile files across a program that rewrites them (the runner's set-up adds
// its own sections to SYSTEM.INI and WIN.INI, and sets some of ours to its values): the files'
// texts as they were, and afterwards every key of them whose value changed or that went is
// written back, so that only what the program added stays.
#include <string>
#include <utility>
#include <vector>

namespace win {

class ProfileKeeper {
public:
    // Takes the texts of the named profile files (names as the profile functions take them);
    // a file that does not exist has no keys to keep.
    void Keep(const std::vector<std::string>& files);
    // Writes back what changed, through the profile functions; the number of keys written.
    int Restore();

private:
    std::vector<std::pair<std::string, std::string>> m_kept; // file name, text
};

} // namespace win
