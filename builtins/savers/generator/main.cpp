// scrgen <output> <module name> <description>: writes a screen saver's NE module file.
#include "builtins/savers/generator/SaverModuleImage.h"

#include <cstdio>
#include <fstream>

// Exits with 2 for a wrong argument count and 1 when the file cannot be written.
int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: scrgen <output> <module name> <description>\n");
        return 2;
    }
    const auto bytes = savers::SaverModuleImage::Make(argv[2], argv[3]);
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    out.close();
    // Tested after close, which flushes the buffer, so this one check covers a failed open, write
    // or flush.
    if (!out) {
        std::fprintf(stderr, "scrgen: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
