// The layer's one cut of text: whole UTF-8 sequences or none, bytes of old code pages as bytes.
#include "platform/types/CutUtf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The limit counts bytes. A valid sequence that would cross it is dropped whole, so the result may
// be shorter than the limit, while bytes that form no valid sequence are cut one by one.
TEST(CutUtf8, KeepsWholeSequencesAndCutsOtherBytesAsBytes)
{
    struct Case {
        const char* name;
        std::string text;
        std::size_t max;
        std::string expected;
    };
    // With 254 bytes in front, a two-byte sequence has its first byte at the limit of 255 and its
    // second beyond it, so 254 bytes remain.
    const std::string x254(254, 'x');
    const Case cases[] = {
        {"short text stays", "abc", 255, "abc"},
        {"ASCII at the limit", std::string(300, 'x'), 255, std::string(255, 'x')},
        {"two-byte sequence across the limit goes whole", x254 + "\xC3\xA9yz", 255, x254},
        {"two-byte sequence that ends at the limit stays", "a\xC3\xA9z", 3, "a\xC3\xA9"},
        {"three-byte sequence cut after its first byte", "ab\xE2\x82\xAC", 3, "ab"},
        {"three-byte sequence cut after its second byte", "ab\xE2\x82\xAC", 4, "ab"},
        {"four-byte sequence cut after its third byte", "a\xF0\x9F\x98\x80", 4, "a"},
        {"Latin-1 letters are bytes", "caf\xE9\xE9\xE9", 4, "caf\xE9"},
        {"Latin-1 signs that look like continuations are bytes", std::string(10, '\xA9'), 5, std::string(5, '\xA9')},
        {"a lead byte without its continuations is a byte", "ab\xC3z", 3, "ab\xC3"},
        {"nothing fits", "\xC3\xA9", 1, ""},
        {"limit zero", "abc", 0, ""},
    };
    // Each failure prints the row's name, as the texts themselves may hold unprintable bytes.
    for (const Case& c : cases)
        EXPECT_EQ(CutUtf8(c.text, c.max), c.expected) << c.name;
}

} // namespace
