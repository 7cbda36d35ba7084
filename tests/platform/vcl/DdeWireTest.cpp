#include "platform/vcl/DdeFrameDecoder.h"
#include "platform/vcl/DdeWire.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using namespace vcl::ddewire;
using vcl::DdeFrameDecoder;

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
    const std::string big(70000, 'x');
    EXPECT_EQ(EncodeFrame(FrameKind::Data, big).substr(0, 9), std::string("DDE1D\x70\x11\x01\x00", 9));
}

TEST(DdeWireTest, DecoderTakesFramesInPiecesOfAnySize)
{
    const std::string stream = EncodeFrame(FrameKind::Data, "Main\r\nGames\r\n") + EncodeFrame(FrameKind::NoData, "")
        + EncodeFrame(FrameKind::Request, std::string("a\0b", 3));
    for (std::size_t piece : {std::size_t(1), std::size_t(2), std::size_t(7), stream.size()}) {
        SCOPED_TRACE(piece);
        DdeFrameDecoder decoder(kMaxReply);
        std::vector<Frame> frames;
        for (std::size_t at = 0; at < stream.size(); at += piece) {
            ASSERT_TRUE(decoder.Feed(std::string_view(stream).substr(at, piece)));
            while (auto frame = decoder.Next())
                frames.push_back(*frame);
        }
        ASSERT_EQ(frames.size(), 3u);
        EXPECT_EQ(frames[0].kind, FrameKind::Data);
        EXPECT_EQ(frames[0].payload, "Main\r\nGames\r\n");
        EXPECT_EQ(frames[1].kind, FrameKind::NoData);
        EXPECT_EQ(frames[1].payload, "");
        EXPECT_EQ(frames[2].payload, std::string("a\0b", 3));
        EXPECT_EQ(decoder.Pending(), 0u);
    }
}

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
            while (decoder.Next())
                ++frames;
            if (!good)
                break;
        }
        EXPECT_FALSE(good);
        EXPECT_TRUE(decoder.Bad());
        EXPECT_FALSE(decoder.Next().has_value());
        EXPECT_FALSE(decoder.Feed(EncodeFrame(FrameKind::Data, "later")));
        EXPECT_EQ(frames, std::string_view(name) == "garbage after a good frame" ? 1u : 0u);
    }
    // The cap is the decoder's: a request may not be as long as a reply.
    DdeFrameDecoder requests(kMaxRequest);
    EXPECT_FALSE(requests.Feed(Header('R', std::uint32_t(kMaxRequest + 1))));
    DdeFrameDecoder exact(kMaxRequest);
    EXPECT_TRUE(exact.Feed(Header('R', std::uint32_t(kMaxRequest))));
}

TEST(DdeWireTest, SocketNameFromServiceAndTopic)
{
    EXPECT_EQ(SocketName("PROGMAN", "PROGMAN"), "dde-PROGMAN-PROGMAN.sock");
    EXPECT_EQ(SocketName("progman", "Progman"), "dde-PROGMAN-PROGMAN.sock");
    EXPECT_EQ(SocketName("a-b", "../x y"), "dde-A_B-.._X_Y.sock");
}

TEST(DdeWireTest, SocketLivesInTheRuntimeFolder)
{
    testsupport::TempDir runtime;
    testsupport::ScopedEnv env("XDG_RUNTIME_DIR", runtime.Path().string());
    EXPECT_EQ(RuntimeFolder(), runtime.Path());
    EXPECT_EQ(SocketPath("PROGMAN", "PROGMAN"), runtime.Path() / "dde-PROGMAN-PROGMAN.sock");
    // Too long for a socket address: no path rather than a cut one.
    const auto deep = runtime.Path() / std::string(100, 'd');
    std::filesystem::create_directories(deep);
    testsupport::ScopedEnv deepEnv("XDG_RUNTIME_DIR", deep.string());
    EXPECT_EQ(SocketPath("PROGMAN", "PROGMAN"), std::nullopt);
}

TEST(DdeWireTest, WithoutRuntimeDirAPrivateFolderInTmp)
{
    for (const std::optional<std::string>& value : {std::optional<std::string>(), std::optional<std::string>("relative"),
                                                    std::optional<std::string>("/nonexistent/runtime")}) {
        testsupport::ScopedEnv env("XDG_RUNTIME_DIR", value);
        const auto folder = RuntimeFolder();
        ASSERT_TRUE(folder);
        EXPECT_EQ(*folder, "/tmp/tessaly-" + std::to_string(::getuid()));
        struct stat info {};
        ASSERT_EQ(::lstat(folder->c_str(), &info), 0);
        EXPECT_TRUE(S_ISDIR(info.st_mode));
        EXPECT_EQ(info.st_mode & 0777, 0700u);
        EXPECT_EQ(info.st_uid, ::getuid());
    }
}

} // namespace
