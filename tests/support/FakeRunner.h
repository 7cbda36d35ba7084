#pragma once
// A Windows runner installed as its packages lay it out, for tests on the sim host: bin/ with
// the runner and its set-up programs (scripts that do nothing), lib/ with its 16-bit modules;
// PATH points at its bin/ while it lives.
#include "tests/support/ScopedEnv.h"

#include <filesystem>

namespace testsupport {

class FakeRunner {
public:
    explicit FakeRunner(const std::filesystem::path& folder);

    std::filesystem::path Program() const { return m_folder / "bin/wine"; }
    // What the runner's set-up leaves in the prefix, so that savers start at once.
    static void MarkPrepared(const std::filesystem::path& prefix);

private:
    std::filesystem::path m_folder;
    ScopedEnv m_path;
};

} // namespace testsupport
