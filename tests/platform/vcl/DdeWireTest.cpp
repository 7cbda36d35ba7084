/*
 * Checks the DDE wire format from both ends, and the naming of the socket it travels over.
 * Expected frames are put together by hand or made with EncodeFrame and then fed to the decoder in
 * pieces, since a stream socket keeps no frame borders. The socket tests cover which differences
 * in service, topic, prefix and display lead to the same name, and where the socket's file lies.
 */
#include "platform/context/PlatformContext.h"
#include "platform/dos/DosNamespace.h"
#include "platform/vcl/DdeFrameDecoder.h"
#include "platform/vcl/DdeWire.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include <optional>
#include <gtest/gtest.h>

namespace {

using namespace vcl::ddewire;
using vcl::DdeFrameDecoder;

// Builds the nine header bytes without EncodeFrame, so that the encoder is checked against
// something other than itself. It also allows lengths with no payload behind them. The length is
// little-endian: 6 becomes 06 00 00 00.
std::string Header(char kind, std::uint32_t length)
{
    std::string header = "DDE1";
    header += kind;
    for (int shift = 0; shift < 32; shift += 8)
        header += char((length >> shift) & 0xFF);
    return header;
}

TEST(DdeWireTest, FrameIsMagicKindLengthAndPayload)
{
    EXPECT_EQ(EncodeFrame(FrameKind::Request, "GROUPS"), Header('R', 6) + "GROUPS");
    EXPECT_EQ(EncodeFrame(FrameKind::NoData, ""), Header('N', 0));
    // 70000 is 0x11170, which needs three bytes and so shows their order: 70 11 01 00. The
    // expected string is given its size of 9 because it contains a zero byte.
    const std::string big(70000, 'x');
    EXPECT_EQ(EncodeFrame(FrameKind::Data, big).substr(0, 9), std::string("DDE1D\x70\x11\x01\x00", 9));
}

TEST(DdeWireTest, DecoderTakesFramesInPiecesOfAnySize)
{
    // The three frames take 22, 9 and 12 bytes, 43 in all. The last payload holds a zero byte, so
    // its length is given explicitly.
    const std::string stream = EncodeFrame(FrameKind::Data, "Main\r\nGames\r\n") + EncodeFrame(FrameKind::NoData, "")
        + EncodeFrame(FrameKind::Request, std::string("a\0b", 3));
    // Pieces of one byte split the magic, the length and the payload alike; pieces of 7 leave a
    // single byte for the last; the full size delivers all three frames at once.
    for (std::size_t piece : {std::size_t(1), std::size_t(2), std::size_t(7), stream.size()}) {
        SCOPED_TRACE(piece);
        DdeFrameDecoder decoder(kMaxReply);
        std::vector<Frame> frames;
        for (std::size_t at = 0; at < stream.size(); at += piece) {
            ASSERT_TRUE(decoder.Feed(std::string_view(stream).substr(at, piece)));
            // One call of Feed may complete several frames or none, so Next is asked until it is
            // empty.
            while (auto frame = decoder.Next())
                frames.push_back(*frame);
        }
        ASSERT_EQ(frames.size(), 3u);
        EXPECT_EQ(frames[0].kind, FrameKind::Data);
        EXPECT_EQ(frames[0].payload, "Main\r\nGames\r\n");
        EXPECT_EQ(frames[1].kind, FrameKind::NoData);
        EXPECT_EQ(frames[1].payload, "");
        EXPECT_EQ(frames[2].payload, std::string("a\0b", 3));
        // Nothing may be left in the buffer once the last frame is taken.
        EXPECT_EQ(decoder.Pending(), 0u);
    }
}

// Apart from the first row, each input ends where it becomes wrong, so a decoder that waited for
// more bytes before judging would fail. The lengths above the cap must be refused from the header
// alone, before any payload arrives.
TEST(DdeWireTest, GarbageIsCaughtAtItsFirstWrongByte)
{
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"wrong first byte", "HTTP/1.1 200 OK\r\n"},
        {"wrong last magic byte", "DDE2"},
        {"unknown kind", "DDE1X"},
        {"length above the cap", Header('D', std::uint32_t(kMaxReply + 1))},
        {"length of 4 GiB", Header('D', 0xFFFFFFFF)},
        {"garbage after a good frame", EncodeFrame(FrameKind::Data, "ok") + "Z"},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        DdeFrameDecoder decoder(kMaxReply);
        bool good = true;
        std::size_t frames = 0;
        for (char c : bytes) {
            good = decoder.Feed(std::string_view(&c, 1));
            // Frames are taken after each byte, so the good frame in the last row is out before
            // the wrong byte arrives and counts as 1.
            while (decoder.Next())
                ++frames;
            if (!good)
                break;
        }
        EXPECT_FALSE(good);
        EXPECT_TRUE(decoder.Bad());
        EXPECT_FALSE(decoder.Next().has_value());
        // The bad state is final: even a correct frame is refused afterwards, since the decoder
        // can no longer know where a frame begins.
        EXPECT_FALSE(decoder.Feed(EncodeFrame(FrameKind::Data, "later")));
        EXPECT_EQ(frames, std::string_view(name) == "garbage after a good frame" ? 1u : 0u);
    }
    // The cap is the decoder's: a request may not be as long as a reply.
    DdeFrameDecoder requests(kMaxRequest);
    EXPECT_FALSE(requests.Feed(Header('R', std::uint32_t(kMaxRequest + 1))));
    // A length exactly at the cap is still accepted, which places the limit between kMaxRequest
    // and kMaxRequest + 1.
    DdeFrameDecoder exact(kMaxRequest);
    EXPECT_TRUE(exact.Feed(Header('R', std::uint32_t(kMaxRequest))));
}

// Two programs meet only if they work out the same name, so different spellings of one prefix must
// agree, while another prefix, display or topic must not.
TEST(DdeWireTest, SocketNameFromServiceTopicPrefixAndDisplay)
{
    testsupport::TempDir dir;
    const auto prefix = dir.Path() / "prefix";
    std::filesystem::create_directories(prefix);
    std::filesystem::create_directory_symlink(prefix, dir.Path() / "link");
    const std::string base = SocketName("PROGMAN", "PROGMAN", prefix, ":0");
    EXPECT_TRUE(base.starts_with("dde-PROGMAN-PROGMAN-")) << base;
    EXPECT_TRUE(base.ends_with(".sock")) << base;
    // Compares the length only: between the topic and the suffix stand twelve characters whose
    // value is not fixed here.
    EXPECT_EQ(base.size(), std::string("dde-PROGMAN-PROGMAN-0123456789ab.sock").size()) << base;

    struct Row {
        const char* what;
        std::string service, topic;
        std::filesystem::path prefix;
        std::string display;
        // Whether the row must give the base name or a different one.
        bool same;
    };
    // The screen number after the dot does not count, so :0.1 equals :0, but the host in front of
    // the colon does. The folder named other is never created and must still give a name.
    const std::vector<Row> rows = {
        {"names without case", "progman", "Progman", prefix, ":0", true},
        {"the prefix with a trailing slash", "PROGMAN", "PROGMAN", prefix.string() + "/", ":0", true},
        {"the prefix through a link", "PROGMAN", "PROGMAN", dir.Path() / "link", ":0", true},
        {"the prefix through ..", "PROGMAN", "PROGMAN", prefix / ".." / "prefix", ":0", true},
        {"another screen of the display", "PROGMAN", "PROGMAN", prefix, ":0.1", true},
        {"another prefix", "PROGMAN", "PROGMAN", dir.Path() / "other", ":0", false},
        {"another display", "PROGMAN", "PROGMAN", prefix, ":1", false},
        {"no display", "PROGMAN", "PROGMAN", prefix, "", false},
        {"another host's display", "PROGMAN", "PROGMAN", prefix, "remote:0", false},
        {"another topic", "PROGMAN", "OTHER", prefix, ":0", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const std::string name = SocketName(row.service, row.topic, row.prefix, row.display);
        EXPECT_EQ(name == base, row.same) << name;
    }
    // Bytes that do not belong in a file name stay out of it.
    EXPECT_TRUE(SocketName("a-b", "../x y", prefix, ":0").starts_with("dde-A_B-.._X_Y-"));
}

// SocketPath is given only the service and topic; it takes the prefix from the current
// PlatformContext and the folder and display from the environment, so these must be set up before
// the call.
TEST(DdeWireTest, SocketLivesInTheRuntimeFolder)
{
    testsupport::TempDir runtime;
    testsupport::TempDir prefix;
    const platform::PlatformContext context(prefix.Path());
    testsupport::ScopedEnv env("XDG_RUNTIME_DIR", runtime.Path().string());
    testsupport::ScopedEnv display("DISPLAY", ":5");
    EXPECT_EQ(SocketPath("PROGMAN", "PROGMAN"), runtime.Path() / SocketName("PROGMAN", "PROGMAN", prefix.Path(), ":5"));
    // Too long for a socket address: no path rather than a cut one.
    const auto deep = runtime.Path() / std::string(100, 'd');
    std::filesystem::create_directories(deep);
    // Access for the owner alone is what a runtime folder is meant to have, which leaves the
    // length as the reason for the refusal.
    std::filesystem::permissions(deep, std::filesystem::perms::owner_all);
    testsupport::ScopedEnv deepEnv("XDG_RUNTIME_DIR", deep.string());
    EXPECT_EQ(SocketPath("PROGMAN", "PROGMAN"), std::nullopt);
}

} // namespace
