// Test helper: saves values in turn into a settings file through the profile engine and prints
// the number of finished saves after each one, until it is killed or time runs out. A save is
// one write of [Run] Value, or with KEYS given, writes of [Run] Key0 to Key<KEYS-1> as one unit.
#include "platform/profile/ProfileEngine.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: profile-writer FILE VALUE-A VALUE-B [KEYS]\n");
        return 2;
    }
    const long keys = argc == 5 ? std::atol(argv[4]) : 0;
    profile::ProfileEngine engine(std::filesystem::path(argv[1]).parent_path());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (long count = 1; std::chrono::steady_clock::now() < deadline; ++count) {
        const char* value = count % 2 ? argv[3] : argv[2];
        bool saved = true;
        if (keys == 0) {
            saved = engine.WriteString(argv[1], "Run", "Value", value);
        } else {
            engine.BeginBatch();
            for (long k = 0; k < keys; ++k)
                saved = engine.WriteString(argv[1], "Run", "Key" + std::to_string(k), value) && saved;
            saved = !engine.EndBatch(true) && saved;
        }
        if (!saved) {
            std::fprintf(stderr, "profile-writer: save %ld refused\n", count);
            return 1;
        }
        std::printf("%ld\n", count);
        std::fflush(stdout);
    }
    return 0;
}
