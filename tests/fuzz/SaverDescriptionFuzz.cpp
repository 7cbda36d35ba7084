// Screen-saver files come from old disks and downloads: any bytes at all. The reader gives at
// most 255 characters that never start with a space or a colon, and never reads outside the file.
#include "config/SaverDescription.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <sys/mman.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // One in-memory file for the whole run, rewritten for each input.
    static const int file = memfd_create("saver-description-fuzz", 0);
    if (file < 0 || ftruncate(file, 0) != 0 || pwrite(file, data, size, 0) != ssize_t(size))
        std::abort();
    const std::string description = ReadSaverDescription(file);
    if (description.size() > 255 || (!description.empty() && (description[0] == ' ' || description[0] == ':')))
        std::abort();
    return 0;
}
