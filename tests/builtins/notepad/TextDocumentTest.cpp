// The editor's file layer: what it reads comes back byte for byte when nothing was changed,
// edits keep the file's conventions, and a save replaces the file whole.
#include "builtins/notepad/TextDocument.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using notepad::TextDocument;
using testsupport::ReadFile;

// The size is passed along with the data, so the copy takes the string's whole length and would
// not stop at a zero byte.
QByteArray Bytes(const std::string& text) { return QByteArray(text.data(), qsizetype(text.size())); }

// Decode parts the bytes into text and a format, and Encode needs both to rebuild them. The text
// comes out without carriage returns or the 0x1A end mark, so the format has to remember them,
// together with the encoding.
TEST(TextDocument, UnchangedTextGoesBackByteForByte)
{
    const std::string cases[] = {
        "",
        "one line",
        "[windows]\nload=\nrun=\n",
        "[windows]\r\nload=\r\nrun=\r\n",
        "DOS text\r\nwith an end mark\r\n\x1A",
        "caf\xE9 in Latin-1\r\n",
        "caf\xC3\xA9 in UTF-8\n",
    };
    for (const std::string& bytes : cases) {
        const auto loaded = TextDocument::Decode(Bytes(bytes));
        EXPECT_EQ(TextDocument::Encode(loaded.text, loaded.format), Bytes(bytes)) << bytes;
        EXPECT_FALSE(loaded.text.contains('\r')) << bytes;
        EXPECT_FALSE(loaded.text.contains(QChar(0x1A))) << bytes;
    }
    // A lone 0xE9 is not valid UTF-8, so the bytes are read as Latin-1, where 0xE9 is the same
    // letter that UTF-8 writes as C3 A9.
    EXPECT_EQ(TextDocument::Decode(Bytes("caf\xE9")).text, QString::fromUtf8("caf\xC3\xA9"));
}

TEST(TextDocument, EditsKeepTheFilesConventions)
{
    const auto loaded = TextDocument::Decode(Bytes("a\r\nb\r\n\x1A"));
    // The added "\n" goes out as "\r\n", and the end mark is put back behind the new line, not
    // left where the old text ended.
    EXPECT_EQ(TextDocument::Encode(loaded.text + "c\n", loaded.format), Bytes("a\r\nb\r\nc\r\n\x1A"));
    const auto latin1 = TextDocument::Decode(Bytes("caf\xE9\n"));
    // U+00E0 fits into Latin-1, so it is written as the single byte E0 and the file stays Latin-1.
    EXPECT_EQ(TextDocument::Encode(latin1.text + QString::fromUtf8("\xC3\xA0"), latin1.format), Bytes("caf\xE9\n\xE0"));
    // A character Latin-1 cannot hold turns the file into UTF-8 rather than into a '?'.
    EXPECT_EQ(TextDocument::Encode(latin1.text + QString::fromUtf8("\xE2\x82\xAC"), latin1.format),
              Bytes("caf\xC3\xA9\n\xE2\x82\xAC"));
}

TEST(TextDocument, ReadsMissingFilesAsEmptyAndRefusesFolders)
{
    testsupport::TempDir dir;
    QString error;
    // A missing file counts as a successful read with empty text; a folder gives no document at
    // all and sets the error.
    const auto missing = TextDocument::Read(QString::fromStdString((dir.Path() / "new.txt").string()), error);
    ASSERT_TRUE(missing.has_value());
    EXPECT_TRUE(missing->text.isEmpty());
    EXPECT_FALSE(TextDocument::Read(QString::fromStdString(dir.Path().string()), error).has_value());
    EXPECT_FALSE(error.isEmpty());
}

TEST(TextDocument, ASaveReplacesTheFileWholeAndKeepsItsMode)
{
    testsupport::TempDir dir;
    const auto path = dir.Write("notes.txt", "old text\r\n");
    // With the common umask 022 a new file would get 0644, so finding 0640 afterwards shows that
    // the mode was carried over to the replacement.
    std::filesystem::permissions(path, std::filesystem::perms(0640));
    struct stat before {};
    ASSERT_EQ(stat(path.c_str(), &before), 0);

    QString error;
    ASSERT_TRUE(TextDocument::Write(QString::fromStdString(path.string()), "new text\r\n", error)) << error.toStdString();
    EXPECT_EQ(ReadFile(path), "new text\r\n");
    struct stat after {};
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino) << "a new file renamed over the old one, not the old one rewritten";
    // The mask drops the file type bits that st_mode also holds, leaving the permission bits to
    // compare.
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(testsupport::FolderEntries(dir.Path()).size(), 1u) << "no temporary file left";

    // A regular file stands where the path needs a folder, so nothing can be created below it,
    // whatever the user's rights.
    const auto blocked = dir.Write("file", "");
    EXPECT_FALSE(TextDocument::Write(QString::fromStdString((blocked / "x.txt").string()), "text", error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
