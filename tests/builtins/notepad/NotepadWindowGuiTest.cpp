// The editor window on the offscreen platform: its title and saving with Ctrl+S.
#include "builtins/notepad/NotepadWindow.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/SimMachine.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include "platform/vcl/TFileChooserForm.h"
#include "platform/vcl/TMessageForm.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

using notepad::NotepadWindow;
using testsupport::ReadFile;

// The window reads its colours from the machine's WIN.INI.
class NotepadWindowGui : public testsupport::SimMachine {};

// The file's CRLF and its closing DOS end-of-file byte stay out of the editor: "first\r\n\x1A" is
// shown as "first\n". A save has to put both back, so the edited text "first\nsecond\n" must reach
// the disk as "first\r\nsecond\r\n\x1A", with the end byte after the new line and not before it.
TEST_F(NotepadWindowGui, ShowsTheFileAndSavesWithCtrlS)
{
    testsupport::TempDir dir;
    const auto path = dir.Write("readme.txt", "first\r\n\x1A");
    NotepadWindow window(QString::fromStdString(path.string()));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.windowTitle(), "readme.txt - Notepad");
    EXPECT_EQ(window.Editor()->toPlainText(), "first\n");

    // Typing goes in at the cursor. At the end of "first\n" that is the empty second line, so
    // "second" gets a line of its own.
    window.Editor()->moveCursor(QTextCursor::End);
    QTest::keyClicks(window.Editor(), "second");
    QTest::keyClick(window.Editor(), Qt::Key_Return);
    EXPECT_EQ(ReadFile(path), "first\r\n\x1A") << "nothing written before the save";
    QTest::keySequence(&window, QKeySequence::Save);
    EXPECT_EQ(ReadFile(path), "first\r\nsecond\r\n\x1A");
    EXPECT_FALSE(window.Editor()->document()->isModified());
}

// The title comes from the path even though no file exists there yet. With no earlier content to
// follow, the text is written with plain LF and no end-of-file byte, unlike the CRLF file above.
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

// Each row closes a window whose text went from "old\n" to "old\nnew" and presses one button. Yes
// writes the text as it stands, with no line end added after "new"; No and Cancel both leave
// "old\n" on disk and differ in whether the window closes.
TEST_F(NotepadWindowGui, ClosingChangedTextAsksYesNoOrCancelInABoxOfOurOwn)
{
    struct Case {
        const char* answer;
        bool closed;
        const char* file;
    };
    for (const Case& c : {Case{"&Yes", true, "old\nnew"}, Case{"&No", true, "old\n"}, Case{"Cancel", false, "old\n"}}) {
        SCOPED_TRACE(c.answer);
        testsupport::TempDir dir;
        const auto path = dir.Write("notes.txt", "old\n");
        NotepadWindow window(QString::fromStdString(path.string()));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.Editor()->moveCursor(QTextCursor::End);
        QTest::keyClicks(window.Editor(), "new");

        std::vector<std::string> buttons;
        std::string text;
        // The answer has to be in place before close(), because the box comes up inside that call.
        // If no message form appears, `buttons` and `text` stay empty and the comparisons below
        // fail.
        const testsupport::ModalAnswer answer([&](QWidget& modal) {
            auto* box = qobject_cast<vcl::TMessageForm*>(&modal);
            if (!box)
                return false;
            // The texts are copied out before a button is clicked, since the click answers the
            // box.
            text = box->Text()->text().toStdString();
            for (QPushButton* button : box->Buttons())
                buttons.push_back(button->text().toStdString());
            for (QPushButton* button : box->Buttons())
                if (button->text() == c.answer)
                    button->click();
            return true;
        });
        window.close();
        EXPECT_EQ(buttons, (std::vector<std::string>{"&Yes", "&No", "Cancel"}));
        EXPECT_EQ(text, "The text in the notes.txt file has changed.\n\nDo you want to save the changes?");
        EXPECT_EQ(window.isVisible(), !c.closed);
        EXPECT_EQ(ReadFile(path), c.file);
        // After Cancel the window still holds changed text. Clearing the mark leaves nothing to
        // ask about when the window goes away at the end of the row.
        window.Editor()->document()->setModified(false);
    }
}

// An untitled text asks for its file in the layer's own frame; what is typed there is written.
TEST_F(NotepadWindowGui, SavingAnUntitledTextAsksForItsFileInAFormOfItsOwn)
{
    struct Case {
        const char* name;
        bool accept;
    };
    for (const Case& c : {Case{"saved", true}, Case{"cancelled", false}}) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        NotepadWindow window(QString{});
        window.Editor()->setPlainText("hello\n");
        QString caption;
        // `caption` starts out empty, so finding "Save As" in it later also proves that the form
        // came up, in the cancelled row too.
        const testsupport::ModalAnswer answer([&](QWidget& modal) {
            auto* form = qobject_cast<vcl::TFileChooserForm*>(&modal);
            if (!form)
                return false;
            caption = form->windowTitle();
            QFileDialog* chooser = form->Chooser();
            EXPECT_FALSE(chooser->isWindow()) << "the chooser is drawn inside the form";
            if (!c.accept) {
                chooser->reject();
                return true;
            }
            // The name is typed into the chooser's name field: selectFile() leaves that field
            // alone once it has the focus, which the form gives it as soon as it is active.
            chooser->setDirectory(QString::fromStdString(dir.Path().string()));
            auto* name = chooser->findChild<QLineEdit*>("fileNameEdit");
            // An ASSERT would not compile here, as it returns no value and this lambda returns
            // bool; hence the check followed by the test for null.
            EXPECT_NE(name, nullptr);
            if (name)
                name->setText("letter.txt");
            // accept() is protected in QFileDialog, so it is called by name through the
            // meta-object.
            QMetaObject::invokeMethod(chooser, "accept");
            return true;
        });
        EXPECT_EQ(window.Save(), c.accept);
        EXPECT_EQ(caption, "Save As");
        EXPECT_EQ(std::filesystem::exists(dir.Path() / "letter.txt"), c.accept);
        if (c.accept) {
            EXPECT_EQ(ReadFile(dir.Path() / "letter.txt"), "hello\n");
            EXPECT_EQ(window.windowTitle(), "letter.txt - Notepad");
        }
    }
}

// An empty path stands for no file, and "Untitled" takes the place of the file name in the title.
TEST_F(NotepadWindowGui, WithoutAFileItIsUntitled)
{
    NotepadWindow window(QString{});
    EXPECT_EQ(window.windowTitle(), "Untitled - Notepad");
}

} // namespace
