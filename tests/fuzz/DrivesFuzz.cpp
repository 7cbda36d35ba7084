// A prefix's tessaly.ini is edited by hand: its [Drives] section may hold anything. Every drive
// it maps stands for an absolute, lexically normal folder, C: stays the prefix's drive_c, and a
// path below a drive's folder is found on that drive without climbing out of it.
#include "platform/dos/DriveTable.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

// A prefix of its own in memory where there is one, removed when the fuzzer exits.
struct Prefix {
    fs::path path;
    Prefix()
    {
        const fs::path shm = "/dev/shm";
        path = (fs::is_directory(shm) ? shm : fs::temp_directory_path()) / ("drives-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(path / "drive_c");
    }
    ~Prefix()
    {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A section of a few dozen drives says all a larger one could.
    constexpr std::size_t kMaxInput = 2048;
    static const Prefix prefix;
    {
        std::ofstream out(prefix.path / dos::DriveTable::kConfigName, std::ios::binary | std::ios::trunc);
        out << "[Drives]\r\n";
        out.write(reinterpret_cast<const char*>(data), std::streamsize(std::min(size, kMaxInput)));
    }
    const dos::DriveTable table(prefix.path);
    const fs::path* c = table.Root('C');
    Require(c && *c == (prefix.path / "drive_c").lexically_normal());
    const auto letters = table.Letters();
    Require(std::is_sorted(letters.begin(), letters.end()));
    for (const char letter : letters) {
        Require(letter >= 'A' && letter <= 'Z');
        const fs::path* root = table.Root(letter);
        Require(root && root == table.Root(char(letter - 'A' + 'a')));
        Require(root->is_absolute() && *root == root->lexically_normal());
        const auto located = table.Locate(*root / "SUB" / "FILE.TXT");
        Require(located.has_value());
        const fs::path* home = table.Root(located->drive);
        Require(home && home->string().size() >= root->string().size());
        for (const auto& part : located->below)
            Require(part != "..");
    }
    return 0;
}
