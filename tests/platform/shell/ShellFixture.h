#pragma once
// The sim machine with a few DOS folders, and programs written into them.
#include "tests/support/SimMachine.h"

#include <string>
#include <vector>

namespace shelltest {

class ShellFixture : public testsupport::SimMachine {
protected:
    // The host path of a file or folder below drive C: ("APPS/tool").
    std::filesystem::path OnC(const std::string& relative) const;
    // Writes the bytes there with the given mode and returns the host path.
    std::filesystem::path WriteC(const std::string& relative, const std::string& bytes,
                                 std::filesystem::perms mode = std::filesystem::perms(0644));
    std::filesystem::path ScriptC(const std::string& relative);
    // A folder outside the prefix for PATH, holding the named executable scripts.
    std::filesystem::path PathFolder(const std::vector<std::string>& scripts);
    static std::string Script() { return "#!/bin/sh\nexit 0\n"; }
};

} // namespace shelltest
