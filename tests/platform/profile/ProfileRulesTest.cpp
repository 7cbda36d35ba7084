// The private-profile rules as one table: file text -> call -> result and new file text, each
// row run over an LF and a CRLF copy of its fixture.
#include "platform/context/PlatformContext.h"
#include "platform/profile/ProfileFunctions.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <optional>
#include <source_location>
#include <string>
#include <vector>

namespace {

using testsupport::FolderEntries;
using testsupport::ReadFile;
using testsupport::TempDir;

using Text = std::optional<std::string>;
// Short enough for table cells. It stands for a null pointer in a call's arguments, for a missing
// file in Row::file and for "unchanged" in Row::after.
constexpr std::nullopt_t Null = std::nullopt;

enum class Op { GetString, GetInt, Write };

// One shape for three functions, so that the table has a single row type; which fields count
// depends on op. A Null text is passed on as a null pointer and differs from an empty string: a
// Write with a Null key deletes the section, while one with the key "" is refused.
struct Call {
    Op op;
    Text section;
    Text key;
    Text text;      // default of GetString, value of Write
    int number = 0; // buffer size of GetString, default of GetInt
};

// The size of 300 leaves room for the longest value, 255 bytes and its NUL, so a row that gives no
// size tests the 255 cut and not the buffer's.
Call Get(Text section, Text key, Text defaultValue = "(default)", int size = 300)
{
    return {Op::GetString, std::move(section), std::move(key), std::move(defaultValue), size};
}
Call GetInt(Text section, Text key, int defaultValue)
{
    return {Op::GetInt, std::move(section), std::move(key), Null, defaultValue};
}
// A Null value deletes the key, a Null key deletes the whole section, and all three Null is the
// flush call, which leaves the file alone.
Call Write(Text section, Text key, Text value)
{
    return {Op::Write, std::move(section), std::move(key), std::move(value), 0};
}

// The function's result and, for GetString, the buffer bytes up to its final NUL.
struct Expect {
    int result;
    std::string buffer;
};

// The result counts the text without its NUL, while the buffer holds it: "250" gives 3 and four
// bytes.
Expect Value(const std::string& text)
{
    return {int(text.size()), text + '\0'};
}
// Each entry brings its own NUL, which the result counts; the one more NUL that closes the list is
// not counted. {"ab", "c"} gives the bytes ab, NUL, c, NUL, NUL and the result 5. An empty list is
// two NULs with the result 0.
Expect List(const std::vector<std::string>& entries)
{
    std::string bytes;
    for (const auto& entry : entries)
        bytes += entry + '\0';
    const int count = int(bytes.size());
    return {count, bytes + (entries.empty() ? std::string(2, '\0') : std::string(1, '\0'))};
}
// For cut results, where the count is part of what is tested and is given by hand. A cut string
// returns the size less 1, or fewer when a UTF-8 sequence would be split; a cut list returns the
// size less 2, since two NULs must still fit.
Expect Buffer(const std::string& bytes, int result)
{
    return {result, bytes};
}
Expect Int(int value)
{
    return {value, ""};
}
// Success also covers calls that had nothing to do, such as deleting a missing key or writing the
// value already there.
const Expect Ok{1, ""};
const Expect Refused{0, ""};

// A row's name and the line of the row: the location is taken where the name is converted,
// at the row itself (a default member initialiser would give every row the table's last line).
struct RowName {
    RowName(const char* name, std::source_location where = std::source_location::current())
        : text(name), line(where.line())
    {
    }
    const char* text;
    unsigned line;
};

// The after field cannot say that a file was removed: Null means no change, and for a row without
// a file it means that none was made. Refused writes leave it out, which makes CheckRow prove that
// the refusal touched nothing.
struct Row {
    RowName name;
    Text file; // LF form; Null: no file
    Call call;
    Expect expect;
    Text after = Null;    // new file text in LF form; Null: the file is as it was
    bool literal = false; // run once, on the bytes exactly as given
};

// Many rows share this text, so a changed line can move several expectations. [Desktop] comes
// twice with different case, and OnlyHere is only in the second, which reads never reach.
// "[Broken" has no closing bracket and so opens no section: After belongs to [Dup] and is listed
// among its keys. Pattern has no "=" and ;Comment is a comment, so neither is a key.
const std::string kWin = "; fixture\n"
                         "Orphan=no section\n"
                         "[Desktop]\n"
                         "  Wallpaper = C:\\WINDOWS\\ARCADE.BMP  \n"
                         "TileWallPaper=1\n"
                         "Pattern\n"
                         "  ;Comment=not a key\n"
                         "Quoted=\"250\"\n"
                         "Single='a b'\n"
                         "Odd=\"abc\n"
                         "Inner=\" x \"\n"
                         "Empty=\n"
                         "\tTabbed\t=\tvalue\x1a\n"
                         "[ Sounds ]\n"
                         "SystemStart=chimes.wav,Windows Start\n"
                         "\n"
                         "[desktop]\n"
                         "Wallpaper=second.bmp\n"
                         "OnlyHere=in the duplicate\n"
                         "[Dup]\n"
                         "Key=first\n"
                         "KEY=second\n"
                         "[Broken\n"
                         "After=1\n";

// Read as 16-bit unsigned numbers: -1 comes back as 65535 and 70000 as 70000 - 65536 = 4464.
// Letters has a value that is no number and gives 0, while Blank has no value at all and gives the
// caller's default.
const std::string kNumbers = "[Numbers]\n"
                             "Dec=42\n"
                             "Neg=-1\n"
                             "Hex=0x3C\n"
                             "HexUpper=0X1f\n"
                             "Trail=12ab\n"
                             "Letters=abc\n"
                             "Big=70000\n"
                             "Quoted=\"250\"\n"
                             "Blank=   \n"
                             "Plus= +7\n";

// The blank line and the comment before [Sounds] show where a new key goes: straight after Tile,
// the last key, and not at the end of the section's text. The blanks around old.bmp must outlive a
// replaced value.
const std::string kEdit = "; keep me\n"
                          "[Desktop]\n"
                          "  Wallpaper = old.bmp  \n"
                          "Pattern\n"
                          "Tile=0\n"
                          "\n"
                          "; next\n"
                          "[Sounds]\n"
                          "Start=a.wav\n";

// Longer than the 255 bytes that a value or a default is cut to.
const std::string kLong = std::string(300, 'v');
// 254 ASCII bytes, then a two-byte sequence that the cut at 255 would split.
const std::string kUtf8 = std::string(254, 'u') + "\xc3\xa9" + "tail";
// Exactly the length to which key names are compared, so this name with X added and the same name
// with Y added are one key.
const std::string kLongName = std::string(127, 'k');

const std::vector<Row>& Rows()
{
    // Built once, at the first call, when the lambdas below also run and make their expected texts
    // from kWin. CheckRow takes pointers into these rows, which stay valid because the table is
    // never changed.
    static const std::vector<Row> rows = {
        // Reading: names, blanks, quotes, comments.
        {"value trimmed", kWin, Get("Desktop", "Wallpaper"), Value("C:\\WINDOWS\\ARCADE.BMP")},
        {"names without case", kWin, Get("DESKTOP", "wallPAPER"), Value("C:\\WINDOWS\\ARCADE.BMP")},
        {"caller's names trimmed", kWin, Get(" Desktop\t", " TileWallPaper "), Value("1")},
        {"blanks inside brackets", kWin, Get("Sounds", "SystemStart"), Value("chimes.wav,Windows Start")},
        {"tab and ^Z are blanks", kWin, Get("Desktop", "Tabbed"), Value("value")},
        {"double quotes removed", kWin, Get("Desktop", "Quoted"), Value("250")},
        {"single quotes removed", kWin, Get("Desktop", "Single"), Value("a b")},
        {"one quote stays", kWin, Get("Desktop", "Odd"), Value("\"abc")},
        {"blanks inside quotes stay", kWin, Get("Desktop", "Inner"), Value(" x ")},
        {"empty value is a key", kWin, Get("Desktop", "Empty"), Value("")},
        {"line without = is no key", kWin, Get("Desktop", "Pattern"), Value("(default)")},
        {"comment is no key", kWin, Get("Desktop", ";Comment"), Value("(default)")},
        {"key before any section", kWin, Get("Desktop", "Orphan"), Value("(default)")},
        {"first duplicate section read", kWin, Get("desktop", "OnlyHere"), Value("(default)")},
        {"first duplicate key read", kWin, Get("Dup", "key"), Value("first")},
        {"[ without ] is no header", kWin, Get("Dup", "After"), Value("1")},
        {"[ without ] opens nothing", kWin, Get("Broken", "After"), Value("(default)")},
        {"default's trailing blanks go", kWin, Get("Nowhere", "x", " def \t "), Value(" def")},
        {"null default is empty", kWin, Get("Nowhere", "x", Null), Value("")},
        {"missing file gives the default", Null, Get("Desktop", "Wallpaper", "none"), Value("none")},
        {"value cut at 255", "[a]\nlong=" + kLong + "\n", Get("a", "long"), Value(kLong.substr(0, 255))},
        {"quoted value unquoted, then cut", "[a]\nlong=\"" + kLong + "\"\n", Get("a", "long"),
         Value(kLong.substr(0, 255))},
        {"cut keeps UTF-8 whole", "[a]\nutf=" + kUtf8 + "\n", Get("a", "utf"), Value(kUtf8.substr(0, 254))},
        {"default cut at 255", "", Get("a", "b", kLong), Value(kLong.substr(0, 255))},
        {"names compared up to 127", "[a]\n" + kLongName + "X=1\n", Get("a", kLongName + "Y"), Value("1")},

        // Buffer sizes.
        {"buffer cuts the value", kWin, Get("Desktop", "Wallpaper", "", 8), Buffer(std::string("C:\\WIND\0", 8), 7)},
        {"one-byte buffer", kWin, Get("Desktop", "Wallpaper", "", 1), Buffer(std::string(1, '\0'), 0)},
        {"buffer cut keeps UTF-8 whole", "[a]\nutf=ab\xc3\xa9\n", Get("a", "utf", "", 4),
         Buffer(std::string("ab\0", 3), 2)},
        {"default cut by the buffer", "", Get("a", "b", "abcdef", 4), Buffer(std::string("abc\0", 4), 3)},

        // Double-null lists.
        {"key list", kWin, Get("desktop", Null),
         List({"Wallpaper", "TileWallPaper", "Quoted", "Single", "Odd", "Inner", "Empty", "Tabbed"})},
        {"key list: duplicates once", kWin, Get("DUP", Null), List({"Key", "After"})},
        {"key list of a missing section", kWin, Get("Nowhere", Null), List({})},
        {"key list of a missing file", Null, Get("Desktop", Null), List({})},
        {"key list names up to 127", "[a]\n" + kLongName + "tail=1\n", Get("a", Null), List({kLongName})},
        {"section list", kWin, Get(Null, Null), List({"Desktop", "Sounds", "Dup"})},
        {"section list, no sections", "x=1\n", Get(Null, Null), List({})},
        {"list cut between entries", kWin, Get(Null, Null, "", 10), Buffer(std::string("Desktop\0\0\0", 10), 8)},
        {"list cut inside an entry", kWin, Get(Null, Null, "", 12),
         Buffer(std::string("Desktop\0So\0\0", 12), 10)},
        {"list fills the buffer exactly", "[ab]\n[c]\n", Get(Null, Null, "", 6), List({"ab", "c"})},
        {"list cut after a whole entry", "[ab]\n[c]\n[d]\n", Get(Null, Null, "", 6),
         Buffer(std::string("ab\0c\0\0", 6), 4)},

        // Integers as GetPrivateProfileInt reads them, 16-bit unsigned.
        {"int decimal", kNumbers, GetInt("Numbers", "Dec", 9), Int(42)},
        {"int negative", kNumbers, GetInt("Numbers", "Neg", 9), Int(65535)},
        {"int hexadecimal", kNumbers, GetInt("Numbers", "Hex", 9), Int(60)},
        {"int hexadecimal upper", kNumbers, GetInt("Numbers", "HexUpper", 9), Int(31)},
        {"int digits up to a letter", kNumbers, GetInt("Numbers", "Trail", 9), Int(12)},
        {"int letters give 0", kNumbers, GetInt("Numbers", "Letters", 9), Int(0)},
        {"int low 16 bits", kNumbers, GetInt("Numbers", "Big", 9), Int(4464)},
        {"int quoted", kNumbers, GetInt("Numbers", "Quoted", 9), Int(250)},
        {"int plus sign", kNumbers, GetInt("Numbers", "Plus", 9), Int(7)},
        {"int empty value gives default", kNumbers, GetInt("Numbers", "Blank", 9), Int(9)},
        {"int absent gives default", kNumbers, GetInt("Numbers", "None", 9), Int(9)},
        {"int default as UINT", kNumbers, GetInt("Numbers", "None", -2), Int(65534)},
        {"int missing file", Null, GetInt("Numbers", "Dec", 3), Int(3)},

        // Writing: in place, new keys and sections, every other byte kept.
        {"value replaced in place", kEdit, Write("desktop", "WALLPAPER", "new.bmp"), Ok,
         "; keep me\n[Desktop]\n  Wallpaper = new.bmp  \nPattern\nTile=0\n\n; next\n[Sounds]\nStart=a.wav\n"},
        {"new key after the section's last key", kEdit, Write("Desktop", "Style", "2"), Ok,
         "; keep me\n[Desktop]\n  Wallpaper = old.bmp  \nPattern\nTile=0\nStyle=2\n\n; next\n[Sounds]\nStart=a.wav\n"},
        {"line without = is not replaced", kEdit, Write("Desktop", "Pattern", "x"), Ok,
         "; keep me\n[Desktop]\n  Wallpaper = old.bmp  \nPattern\nTile=0\nPattern=x\n\n; next\n[Sounds]\nStart=a.wav\n"},
        {"new section at the end", kEdit, Write("Colors", "Background", "0 0 0"), Ok,
         kEdit + "[Colors]\nBackground=0 0 0\n"},
        {"new names written trimmed", kEdit, Write(" New ", " k ", "v"), Ok, kEdit + "[New]\nk=v\n"},
        {"same value writes nothing", kEdit, Write("Sounds", "Start", "a.wav"), Ok},
        {"key into a section without keys", "[a]\n; c\n[b]\n", Write("a", "k", "v"), Ok, "[a]\nk=v\n; c\n[b]\n"},
        {"empty value replaced", "[a]\nx=\ny=1\n", Write("a", "x", "5"), Ok, "[a]\nx=5\ny=1\n"},
        {"quoted value replaced whole", "[a]\nx=\"old\"\n", Write("a", "x", "new"), Ok, "[a]\nx=new\n"},
        {"into [ Sounds ]", kWin, Write("sounds", "SystemExit", "ding.wav"), Ok,
         [] {
             // The search finds the end of the SystemStart line; one past it lies between the two
             // line breaks, so the new key comes before the blank line.
             std::string t = kWin;
             t.insert(t.find("\n\n[desktop]") + 1, "SystemExit=ding.wav\n");
             return t;
         }()},
        {"first duplicate section gets the new key", kWin, Write("DESKTOP", "OnlyHere", "v"), Ok,
         [] {
             // The place just before [ Sounds ] is the end of the first [Desktop]. The OnlyHere of
             // the later [desktop] stays as it is, although it has the same name.
             std::string t = kWin;
             t.insert(t.find("[ Sounds ]"), "OnlyHere=v\n");
             return t;
         }()},
        {"first duplicate key replaced", kWin, Write("Dup", "key", "new"), Ok,
         [] {
             // 9 is the length of "Key=first". The name keeps the file's spelling though the
             // caller wrote "key", and the KEY=second line stays.
             std::string t = kWin;
             t.replace(t.find("Key=first"), 9, "Key=new");
             return t;
         }()},
        {"missing final newline kept (insert)", "[a]\nx=1", Write("a", "y", "2"), Ok, "[a]\nx=1\ny=2"},
        {"missing final newline kept (replace)", "[a]\nx=1", Write("a", "x", "9"), Ok, "[a]\nx=9"},
        {"missing final newline kept (section)", "[a]\nx=1", Write("b", "k", "v"), Ok, "[a]\nx=1\n[b]\nk=v"},
        {"missing final newline kept (delete)", "[a]\nw=0\nx=1", Write("a", "x", Null), Ok, "[a]\nw=0"},
        {"new section before the trailing ^Z", "[a]\nx=1\n\x1a", Write("b", "k", "v"), Ok,
         "[a]\nx=1\n[b]\nk=v\n\x1a"},
        {"^Z kept when the section goes", "[a]\nx=1\n\x1a", Write("a", Null, Null), Ok, "\x1a"},

        // Line endings of new lines: the file's first one, CRLF for a new file.
        {"new file is CRLF", Null, Write("S", "k", "v"), Ok, "[S]\r\nk=v\r\n", true},
        {"first ending CRLF wins", "[a]\r\nx=1\ny=2\n", Write("a", "z", "3"), Ok, "[a]\r\nx=1\ny=2\nz=3\r\n", true},
        {"first ending LF wins", "[a]\nx=1\r\n", Write("a", "z", "3"), Ok, "[a]\nx=1\r\nz=3\n", true},
        {"no ending at all: CRLF", "[a]", Write("a", "k", "v"), Ok, "[a]\r\nk=v", true},

        // Deleting.
        {"null value deletes the key", kEdit, Write("Desktop", "tile", Null), Ok,
         "; keep me\n[Desktop]\n  Wallpaper = old.bmp  \nPattern\n\n; next\n[Sounds]\nStart=a.wav\n"},
        {"deleting a key deletes its duplicates", kWin, Write("Dup", "KEY", Null), Ok,
         [] {
             // Both lines go, unlike in a replacement, which changes only the first. If the second
             // stayed, the deleted key would read as "second" afterwards.
             std::string t = kWin;
             t.erase(t.find("Key=first"), std::string("Key=first\nKEY=second\n").size());
             return t;
         }()},
        {"null key deletes the section", kEdit, Write("DESKTOP", Null, Null), Ok, "; keep me\n[Sounds]\nStart=a.wav\n"},
        {"every section of the name goes", kWin, Write("Desktop", Null, Null), Ok,
         "; fixture\nOrphan=no section\n[ Sounds ]\nSystemStart=chimes.wav,Windows Start\n\n"
         "[Dup]\nKey=first\nKEY=second\n[Broken\nAfter=1\n"},
        {"deleting a missing key", kEdit, Write("Desktop", "None", Null), Ok},
        {"deleting a missing section", kEdit, Write("None", Null, Null), Ok},
        {"deleting in a missing file creates none", Null, Write("a", "b", Null), Ok},
        {"flush with all null", kEdit, Write(Null, Null, Null), Ok},

        // Names and values that cannot be stored as one key line.
        {"key with = refused", kEdit, Write("Desktop", "a=b", "v"), Refused},
        {"key that reads as a comment refused", kEdit, Write("Desktop", ";k", "v"), Refused},
        {"key that reads as a header refused", kEdit, Write("Desktop", "[k]", "v"), Refused},
        {"value with a line break refused", kEdit, Write("Desktop", "k", "one\n[Evil]\nx=1"), Refused},
        {"section with a line break refused", kEdit, Write("a\nb", "k", "v"), Refused},
        {"empty section name refused", kEdit, Write(" ", "k", "v"), Refused},
        {"empty key name refused", kEdit, Write("Desktop", "", "v"), Refused},
        {"null section with a key refused", kEdit, Write(Null, "k", "v"), Refused},
    };
    return rows;
}

// Must not occur in an expected buffer, or an untouched byte could pass for a written one.
constexpr char kSentinel = '#';
// Bytes kept behind the size that the function is told, so that a write past the end lands in the
// test's own memory and shows up in the comparison.
constexpr int kGuard = 16;

// An empty text gives a pointer to an empty string; only Null gives a null pointer. The result
// points into the row's own string and lives as long as that does.
const char* Ptr(const Text& text)
{
    return text ? text->c_str() : nullptr;
}

// Runs one row in a folder of its own, so no row sees what another wrote. It checks the result
// first and then the file and its folder, for reads as well, which must change nothing.
void CheckRow(const Row& row, bool crlf)
{
    SCOPED_TRACE(testing::Message() << "row \"" << row.name.text << "\" (line " << row.name.line << ", "
                                    << (row.literal ? "as given" : crlf ? "CRLF" : "LF") << ")");
    // Used on the text before and the text after alike, so both have the same line endings.
    // Expected buffers need no conversion, as no value or name holds a line break.
    const auto convert = [&](const std::string& text) { return crlf ? testsupport::ToCrlf(text) : text; };
    TempDir dir;
    const auto path = dir.Path() / "test.ini";
    // A file given as "" is made and is empty; only Null leaves the folder without one.
    const Text before = row.file ? Text(convert(*row.file)) : Null;
    if (before)
        dir.Write("test.ini", *before);

    const Call& call = row.call;
    switch (call.op) {
    case Op::GetString: {
        // Only call.number is passed as the size; the guard bytes behind it are the test's secret.
        std::string buffer(std::size_t(call.number + kGuard), kSentinel);
        const int result = profile::GetPrivateProfileString(Ptr(call.section), Ptr(call.key), Ptr(call.text),
                                                            buffer.data(), call.number, path);
        EXPECT_EQ(result, row.expect.result);
        std::string expected = row.expect.buffer;
        // Pads the expectation with the sentinel to the full length, so every byte after the final
        // NUL must be untouched, even inside the size. With size 4 and the value "ab" plus a
        // two-byte character, the buffer must be ab, NUL and then 17 sentinels: the free fourth
        // byte and the 16 of the guard.
        expected.resize(buffer.size(), kSentinel);
        // The printed forms are compared so that a failure shows NULs and other control bytes as
        // escapes.
        EXPECT_EQ(testing::PrintToString(buffer), testing::PrintToString(expected));
        break;
    }
    case Op::GetInt:
        EXPECT_EQ(profile::GetPrivateProfileInt(Ptr(call.section), Ptr(call.key), call.number, path),
                  row.expect.result);
        break;
    case Op::Write:
        EXPECT_EQ(profile::WritePrivateProfileString(Ptr(call.section), Ptr(call.key), Ptr(call.text), path),
                  row.expect.result);
        break;
    }

    // Without a text of its own the row expects the file byte for byte as it was, or still no
    // file.
    const Text expectedAfter = row.after ? Text(convert(*row.after)) : before;
    if (expectedAfter) {
        EXPECT_EQ(testing::PrintToString(ReadFile(path)), testing::PrintToString(*expectedAfter));
        // A temporary left behind by a write would show up here as a second entry.
        EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"test.ini"}) << "nothing else in the folder";
    } else {
        // Reading from a missing file, or deleting in one, must not create it.
        EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{}) << "no file made";
    }
}

TEST(ProfileRules, Table)
{
    // Declared before the context so that the folder outlives it. The fixture files are not in
    // here: CheckRow makes a folder for each run.
    const TempDir prefix;
    const platform::PlatformContext context(prefix.Path());
    for (const Row& row : Rows()) {
        CheckRow(row, false);
        // Literal rows test the line endings themselves, and a conversion would level the mixed
        // ones, such as a first line with LF and a second with CRLF.
        if (!row.literal)
            CheckRow(row, true);
    }
}

} // namespace
