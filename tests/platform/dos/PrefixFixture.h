#pragma once
// Test fixture for the DOS namespace: a temporary folder for prefixes and host trees, the
// process's current directory put back after each test, and small file helpers.
#include "platform/dos/DosNamespace.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace dostest {

class PrefixFixture : public ::testing::Test {
protected:
    PrefixFixture();
    ~PrefixFixture() override;

    // A namespace on m_dir/prefix (or another folder below m_dir).
    std::unique_ptr<dos::DosNamespace> MakeNamespace(const std::string& prefix = "prefix") const;
    std::filesystem::path Prefix() const { return m_dir.Path() / "prefix"; }
    std::filesystem::path DriveC() const { return Prefix() / "drive_c"; }
    // An empty file at m_dir/relative, its folders made as needed.
    std::filesystem::path Touch(const std::filesystem::path& relative) const;
    // Sets a folder's modification time an hour back, so its listing is trusted at once.
    static void AgeFolder(const std::filesystem::path& folder);
    static void ChangeDirectory(const std::filesystem::path& folder);

    testsupport::TempDir m_dir;

private:
    std::filesystem::path m_savedCwd;
};

} // namespace dostest
