// Every file the user names, swapped for a FIFO that nobody writes after it was listed: the
// reader gives what it gives for a missing file, at once, without waiting for a writer.
#include "config/SaverDescription.h"
#include "platform/vcl/Exception.h"
#include "platform/vcl/TPicture.h"
#include "platform/win/Help.h"
#include "platform/win/Profile.h"
#include "platform/win/Shell.h"
#include "tests/support/SimMachine.h"
#include "tests/support/UnwrittenFifo.h"

#include <chrono>
#include <functional>

namespace {

using namespace std::chrono_literals;

// Runs each reader twice on the same DOS path, first while a FIFO stands there and again once the
// FIFO's scope has closed. The second answer is the expected value, so what a reader gives for a
// missing file is never spelled out here. Outcome folds the returned value and the box texts into
// one string, so a reader that shows another message fails just like one that returns another
// value.
class UserFileFifoTest : public testsupport::SimMachine {
protected:
    // What the reader gave, with the texts of the boxes it showed.
    std::string Outcome(const std::function<std::string(const char*)>& read, const char* dosPath)
    {
        // Boxes from earlier reads are still in the host's list, so only those from this index on
        // belong to this read.
        const std::size_t boxes = m_host.Boxes().size();
        std::string outcome = read(dosPath);
        for (std::size_t i = boxes; i < m_host.Boxes().size(); ++i)
            outcome += " | box: " + m_host.Boxes()[i].text;
        return outcome;
    }
};

TEST_F(UserFileFifoTest, GivesWhatAMissingFileGivesWithoutWaiting)
{
    struct Case {
        const char* name;
        const char* file; // in C:\WINDOWS
        std::function<std::string(const char*)> read;
    };
    const Case cases[] = {
        {"icon", "PIPE.EXE", [](const char* path) { return std::to_string(win::ExtractIcon(0, path, 0)); }},
        {"saver description", "PIPE.SCR", [](const char* path) { return GetSaverDescription(path); }},
        {"help file", "PIPE.HLP",
         [](const char* path) { return std::to_string(win::WinHelp(0, path, win::HELP_CONTENTS, 0)); }},
        {"INI file", "PIPE.INI",
         [](const char* path) {
             char value[64] = {};
             win::GetPrivateProfileString("Section", "Key", "default", value, sizeof value, path);
             return std::string(value);
         }},
        {"picture", "PIPE.BMP",
         [](const char* path) {
             // This loader reports failure by throwing. Its message becomes the outcome, so the
             // two runs can be compared as text like the others.
             try {
                 return std::to_string(vcl::TPicture::LoadFromFile(path).width());
             } catch (const vcl::Exception& e) {
                 return std::string(e.what());
             }
         }},
    };
    for (const Case& c : cases) {
        const std::string dosPath = std::string("C:\\WINDOWS\\") + c.file;
        std::string fromFifo;
        bool freed = false;
        const auto start = std::chrono::steady_clock::now();
        {
            testsupport::UnwrittenFifo fifo(WindowsDir() / c.file);
            fromFifo = Outcome(c.read, dosPath.c_str());
            // Asked before the brace ends the FIFO's life; the answer is kept for the check below.
            freed = fifo.FreedAReader();
        }
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_FALSE(freed) << c.name << ": the reader waited on the FIFO";
        EXPECT_LT(took, 1s) << c.name;
        // The FIFO's scope is closed by now, so this second read gives the reference.
        EXPECT_EQ(fromFifo, Outcome(c.read, dosPath.c_str())) << c.name << ": not what a missing file gives";
    }
}

} // namespace
