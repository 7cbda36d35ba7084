#pragma once
// A sim machine whose XDG folders (home, data home, two data dirs, config) are fresh temporary
// folders, set in the environment for the test and restored after it.
#include "tests/support/ScopedEnv.h"
#include "tests/support/SimMachine.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace progmantest {

class XdgFixture : public testsupport::SimMachine {
protected:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path Root() const { return m_dir.Path() / "xdg"; }
    std::filesystem::path Home() const { return Root() / "home"; }
    std::filesystem::path DataHome() const { return Root() / "data-home"; }
    // Data dirs 1 and 2, in their order in XDG_DATA_DIRS.
    std::filesystem::path DataDir(int n) const { return Root() / ("data" + std::to_string(n)); }
    std::filesystem::path ConfigHome() const { return Root() / "config"; }

    // Writes an entry below dataDir/applications and returns its path.
    std::filesystem::path WriteEntry(const std::filesystem::path& dataDir, const std::string& relative,
                                     const std::string& text) const;
    // An application entry with these extra lines after Name, Exec and Type.
    static std::string Entry(const std::string& name, const std::string& extraLines = "");
    // Writes a file (made-up icon bytes) and returns its path.
    std::filesystem::path WriteFile(const std::filesystem::path& path, const std::string& bytes = "icon") const;
    // The DOS path of a host path outside the prefix: "Z:" and the path with backslashes.
    static std::string OnDriveZ(const std::filesystem::path& path);

private:
    std::vector<std::unique_ptr<testsupport::ScopedEnv>> m_env;
};

} // namespace progmantest
