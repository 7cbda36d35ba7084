/*
 * Checks the library's exported interface in three ways: the symbols nm lists in the built file,
 * the ordinals in kKestrixExports, and the state of a newly loaded copy. The first two are
 * compared with kPublished. For the third, the copy is called through dlsym while the linked
 * library, called directly, holds a sound hook, which shows that the two keep separate state.
 */
#include "hooklib/Kestrix.h"
#include "hooklib/KestrixExports.h"
#include "tests/support/SimMachine.h"

#include <gmock/gmock.h>

#include <dlfcn.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>

namespace kestrixtest {
namespace {

using ::testing::ElementsAreArray;

// The interface as published: name and ordinal of every entry.
const std::map<std::string, int> kPublished = {
    {"WEP", 1},
    {"INSTALLMOUSEHOOK", 2},
    {"INSTALLSOUNDHOOK", 3},
    {"ISSOUNDHOOKINSTALLED", 4},
    {"CHECKBRINGTOTOP", 5},
    {"CHECKSOUND", 6},
    {"MOUSEHOOKPROC", 7},
    {"SOUNDHOOKPROC", 8},
};

// Returns what the command writes to standard output. If the pipe cannot be opened the result is
// empty; a nonzero exit status fails the test, but the text read so far is still returned.
std::string CommandOutput(const std::string& command)
{
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return output;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe))
        output += buffer;
    EXPECT_EQ(pclose(pipe), 0) << command;
    return output;
}

TEST(KestrixExportsTest, LibraryDefinesExactlyThePublishedFunctions)
{
    const std::string output = CommandOutput("nm -D --defined-only '" KESTRIX_FILE "'");
    std::map<std::string, int> defined;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string address, type, name;
        fields >> address >> type >> name;
        // In nm's output T marks a global symbol in the code section, so exported data would fail
        // here.
        EXPECT_EQ(type, "T") << line;
        // nm shows no ordinals, so a published name borrows its own from kPublished and only the
        // names are really compared. An unpublished name gets 0 and stays in the map as an extra
        // entry, which fails the match.
        defined[name] = kPublished.contains(name) ? kPublished.at(name) : 0;
    }
    EXPECT_THAT(defined, ElementsAreArray(kPublished)) << output;
}

TEST(KestrixExportsTest, ExportTableNumbersTheEntriesAsPublished)
{
    std::map<std::string, int> table;
    for (const auto& entry : hooklib::kKestrixExports)
        table[std::string(entry.name)] = entry.ordinal;
    EXPECT_THAT(table, ElementsAreArray(kPublished));
}

// A private copy of the library, loaded beside the linked one, whose state it does not share.
class FreshLibraryTest : public testsupport::SimMachine {
protected:
    void SetUp() override
    {
        SimMachine::SetUp();
        // Loading KESTRIX_FILE itself could return the library already in the process, with its
        // current state; a copy is a different file and gets its own variables.
        const auto copy = m_dir.Path() / "libkestrix-copy.so";
        std::filesystem::copy_file(KESTRIX_FILE, copy);
        m_library = dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(m_library, nullptr) << dlerror();
    }

    void TearDown() override
    {
        // TearDown also runs when SetUp fails, and the handle is then null.
        if (m_library)
            dlclose(m_library);
        SimMachine::TearDown();
    }

    // dlsym returns an untyped address, so the caller's Function must match the export's real
    // signature.
    template <typename Function>
    Function* Entry(const char* name)
    {
        void* address = dlsym(m_library, name);
        EXPECT_NE(address, nullptr) << name;
        return reinterpret_cast<Function*>(address);
    }

    void* m_library = nullptr;
};

TEST_F(FreshLibraryTest, EverythingIsClearAtLoad)
{
    const auto isSoundHookInstalled = Entry<std::uint8_t()>("ISSOUNDHOOKINSTALLED");
    const auto checkBringToTop = Entry<std::uint8_t()>("CHECKBRINGTOTOP");
    const auto checkSound = Entry<std::uint8_t()>("CHECKSOUND");
    const auto installSoundHook = Entry<std::uint8_t(std::uint8_t)>("INSTALLSOUNDHOOK");
    ASSERT_TRUE(isSoundHookInstalled && checkBringToTop && checkSound && installSoundHook);
    // The linked library's hook is set first, so the zeros read from the copy below cannot come
    // from shared state.
    ASSERT_EQ(INSTALLSOUNDHOOK(1), 1);

    EXPECT_EQ(isSoundHookInstalled(), 0);
    EXPECT_EQ(checkBringToTop(), 0);
    EXPECT_EQ(checkSound(), 0);
    // Removing before any install keeps it clear; the first install request sets it.
    installSoundHook(0);
    EXPECT_EQ(isSoundHookInstalled(), 0);
    EXPECT_EQ(installSoundHook(1), 1);
    EXPECT_EQ(isSoundHookInstalled(), 1);
    EXPECT_EQ(installSoundHook(0), 1);
    EXPECT_EQ(isSoundHookInstalled(), 0);
    // The copy's install and removal left the linked library's hook in place; it is removed next
    // because it would outlive this test.
    EXPECT_EQ(ISSOUNDHOOKINSTALLED(), 1);
    INSTALLSOUNDHOOK(0);
}

} // namespace
} // namespace kestrixtest
