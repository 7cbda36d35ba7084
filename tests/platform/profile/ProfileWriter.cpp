// Test helper: writes two values in turn into a settings file through the profile engine and
// prints the number of finished writes after each one, until it is killed or time runs out.
#include "platform/profile/ProfileEngine.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: profile-writer FILE VALUE-A VALUE-B\n");
        return 2;
    }
    auto& engine = profile::ProfileEngine::Instance();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (long count = 1; std::chrono::steady_clock::now() < deadline; ++count) {
        if (!engine.WriteString(argv[1], "Run", "Value", count % 2 ? argv[3] : argv[2])) {
            std::fprintf(stderr, "profile-writer: write %ld refused\n", count);
            return 1;
        }
        std::printf("%ld\n", count);
        std::fflush(stdout);
    }
    return 0;
}
