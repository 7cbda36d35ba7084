// The editor window on the offscreen platform: its title and saving with Ctrl+S.
#include "builtins/notepad/NotepadWindow.h"
#include "tests/support/SimMachine.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTest>

namespace {

using notepad::NotepadWindow;
using testsupport::ReadFile;

// The window reads its colours from the machine's WIN.INI.
class NotepadWindowGui : public testsupport::SimMachine {};

TEST_F(NotepadWindowGui, ShowsTheFileAndSavesWithCtrlS)
{
    testsupport::TempDir dir;
    const auto path = dir.Write("readme.txt", "first\r\n\x1A");
    NotepadWindow window(QString::fromStdString(path.string()));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.windowTitle(), "readme.txt - Notepad");
    EXPECT_EQ(window.Editor()->toPlainText(), "first\n");

    window.Editor()->moveCursor(QTextCursor::End);
    QTest::keyClicks(window.Editor(), "second");
    QTest::keyClick(window.Editor(), Qt::Key_Return);
    EXPECT_EQ(ReadFile(path), "first\r\n\x1A") << "nothing written before the save";
    QTest::keySequence(&window, QKeySequence::Save);
    EXPECT_EQ(ReadFile(path), "first\r\nsecond\r\n\x1A");
    EXPECT_FALSE(window.Editor()->document()->isModified());
}

TEST_F(NotepadWindowGui, ANewFileIsCreatedOnSave)
{
    testsupport::TempDir dir;
    const auto path = dir.Path() / "new.txt";
    NotepadWindow window(QString::fromStdString(path.string()));
    EXPECT_EQ(window.windowTitle(), "new.txt - Notepad");
    window.Editor()->setPlainText("hello\n");
    ASSERT_TRUE(window.Save());
    EXPECT_EQ(ReadFile(path), "hello\n");
}

TEST_F(NotepadWindowGui, WithoutAFileItIsUntitled)
{
    NotepadWindow window(QString{});
    EXPECT_EQ(window.windowTitle(), "Untitled - Notepad");
}

} // namespace
