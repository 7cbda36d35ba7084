// The help window on the offscreen platform: its menus and button bar, its text with green
// underlined jumps, the note for an unknown number, moving by jumps, Contents, Back and History,
// Search over the keywords, bookmarks, copying, opening another file and its place on the screen.
#include "builtins/winhelp/THelpViewer.h"
#include "builtins/winhelp/TBookmarkDlg.h"
#include "builtins/winhelp/THistoryForm.h"
#include "builtins/winhelp/TSearchDlg.h"
#include "builtins/winhelp/TopicView.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/SimMachine.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QTest>
#include <QTextBlock>

#include <memory>

namespace {

using winhelp::HelpFile;
using winhelp::THelpViewer;

// Each test gets a fresh viewer on a simulated machine, acts on it through its menus, buttons,
// jumps and dialogs, and then compares the title, the text or the number of the topic shown. The
// first jump of topic 1 leads to 1004 and the first jump of 1004 leads to 1002, so following jump
// 0 twice walks through the whole text. Where a dialog is to open, a ModalAnswer is put in place
// before the call that opens it; its callback works the dialog and passes what it read to the test
// through captured variables.
const char* const kText = "[1] Contents\n"
                          "Start here: {1004}.\n"
                          "[1004] The launcher bar\n"
                          "K: bar; buttons\n"
                          "Click a button to start its program. See {1002}.\n"
                          "- Left click on the clock: <screen saver> & more\n"
                          "[1002] Clock Control\n"
                          "K: clock; Clock colour; buttons\n"
                          "Display shows the clock.\n";

// A separator has no text to compare, so it is written as "-"; one list then checks both the items
// and their grouping. The "&" of each shortcut stays in the text.
std::vector<std::string> Texts(const QList<QAction*>& actions)
{
    std::vector<std::string> texts;
    for (const QAction* action : actions)
        texts.push_back(action->isSeparator() ? "-" : action->text().toStdString());
    return texts;
}

// Copies the texts, so a test can compare the rows after the list has changed or its dialog has
// closed.
std::vector<std::string> Rows(const QListWidget* list)
{
    std::vector<std::string> rows;
    for (int i = 0; i < list->count(); ++i)
        rows.push_back(list->item(i)->text().toStdString());
    return rows;
}

// The window reads its colours and the screen's size from the machine.
class HelpViewerGui : public testsupport::SimMachine {
protected:
    void SetUp() override
    {
        SimMachine::SetUp();
        // Must come before the viewer is built, because the viewer takes its size and place from
        // the screen.
        m_host.SetScreenSize(1024, 768);
        m_helpOnHelp = m_dir.Write("WINHELP.HLP", "[1] How to Use Help\nClick a jump.\n");
        m_viewer = std::make_unique<THelpViewer>(HelpFile::Parse(kText), "TEST.HLP", m_helpOnHelp);
    }
    void TearDown() override
    {
        // The viewer goes first, as it reads from the machine that the base class takes down next.
        m_viewer.reset();
        SimMachine::TearDown();
    }

    QString Text() const { return m_viewer->TopicText()->toPlainText(); }
    QLabel* Note() const { return m_viewer->findChild<QLabel*>("note"); }
    QPushButton* Button(const char* name) const { return m_viewer->findChild<QPushButton*>(name); }
    // Needs a current topic, so it is only for a viewer whose file has at least one.
    std::uint32_t Shown() const { return m_viewer->CurrentTopic()->number; }
    // The menu as it opens: filled just before it shows.
    QMenu* Menu(const char* title) const
    {
        for (QAction* action : m_viewer->MenuBar()->actions())
            if (action->text() == title) {
                // Sending the signal by hand fills the menu without popping it up, so entries that
                // depend on the bookmarks are up to date each time a test looks.
                emit action->menu()->aboutToShow();
                return action->menu();
            }
        return nullptr;
    }
    QAction* Item(const char* menu, const char* text) const
    {
        QMenu* found = Menu(menu);
        // A menu that is not found counts as one without items, so both cases end in the same
        // failure message.
        for (QAction* action : found ? found->actions() : QList<QAction*>{})
            if (action->text() == text)
                return action;
        ADD_FAILURE() << "no " << text << " in " << menu;
        return nullptr;
    }

    std::filesystem::path m_helpOnHelp;
    std::unique_ptr<THelpViewer> m_viewer;
};

TEST_F(HelpViewerGui, HasTheMenusAndTheButtonBarOfWindowsHelpAndNoTopicList)
{
    m_viewer->Open(1004);
    m_viewer->show();
    EXPECT_EQ(m_viewer->windowTitle(), "The launcher bar - Tessaly Help");
    EXPECT_TRUE(Text().startsWith("The launcher bar\n")) << Text().toStdString();
    // The angle brackets and the ampersand must come through as plain characters; read as markup,
    // "<screen saver>" would vanish from the text.
    EXPECT_TRUE(Text().contains("Left click on the clock: <screen saver> & more"));
    EXPECT_TRUE(m_viewer->TopicText()->isReadOnly());
    EXPECT_TRUE(Note()->isHidden());
    EXPECT_EQ(m_viewer->findChild<QListWidget*>(), nullptr) << "no list of topics beside the text";
    EXPECT_EQ(m_viewer->findChild<QSplitter*>(), nullptr);

    EXPECT_EQ(Texts(m_viewer->MenuBar()->actions()),
              (std::vector<std::string>{"&File", "&Edit", "Book&mark", "&Help"}));
    const std::pair<const char*, std::vector<std::string>> menus[] = {
        {"&File", {"&Open...", "-", "E&xit"}},
        {"&Edit", {"&Copy"}},
        {"Book&mark", {"&Define..."}},
        {"&Help", {"&How to Use Help", "-", "&About Help..."}},
    };
    for (const auto& [title, items] : menus) {
        ASSERT_NE(Menu(title), nullptr) << title;
        // Menu() has already filled this menu once in the line above, so the comparison also shows
        // that filling it again doubles no item.
        EXPECT_EQ(Texts(Menu(title)->actions()), items) << title;
    }
    std::vector<std::string> buttons;
    for (const QPushButton* button : m_viewer->findChild<QWidget*>("buttonBar")->findChildren<QPushButton*>())
        buttons.push_back(button->text().toStdString());
    EXPECT_EQ(buttons, (std::vector<std::string>{"&Contents", "&Search", "&Back", "His&tory"}));
}

TEST_F(HelpViewerGui, JumpsAreGreenAndUnderlinedInTheTextAndOnTheScreen)
{
    m_viewer->Open(1004);
    m_viewer->show();
    // The jump's rectangle is compared with drawn pixels further down, so the window has to be up
    // and laid out first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_viewer.get()));
    const winhelp::TopicView* view = m_viewer->TopicText();
    ASSERT_EQ(view->Jumps().size(), 1u);
    EXPECT_EQ(view->Jumps()[0].text, "Clock Control");
    // The {1002} of the source is shown as that topic's title, while the number lives on in the
    // link's target.
    EXPECT_EQ(view->Jumps()[0].target, QUrl("topic:1002"));
    // Start and end are positions in the plain text, with the end one past the last letter, hence
    // the length is end minus start.
    EXPECT_EQ(Text().mid(view->Jumps()[0].start, view->Jumps()[0].end - view->Jumps()[0].start), "Clock Control");

    const QColor green(0, 128, 0);
    // Walks every run of equal format in every paragraph; only the runs that are links have to be
    // green and underlined.
    for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isAnchor()) {
                EXPECT_EQ(format.foreground().color(), green) << it.fragment().text().toStdString();
                EXPECT_TRUE(format.fontUnderline()) << it.fragment().text().toStdString();
            }
        }
    // On the screen: the jump's place holds green, and the text around it none.
    const QImage image = view->viewport()->grab().toImage();
    // The rectangle is tested against pixel positions in the picture of the viewport, so both must
    // count from the viewport's corner, not the window's.
    const QRect jump = view->JumpRect(0);
    int greenPixels = 0;
    int greenElsewhere = 0;
    // Only the exact green counts. Pixels blended with the white at the edges of letters are left
    // out, which is why the check below asks for a modest number.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == green)
                ++(jump.contains(x, y) ? greenPixels : greenElsewhere);
    EXPECT_GT(greenPixels, 20) << "the jump is not drawn green";
    EXPECT_EQ(greenElsewhere, 0);
    // Three pixels in from the lower right corner the short topic has no text, so this reads the
    // bare background.
    EXPECT_EQ(image.pixelColor(image.width() - 3, image.height() - 3), QColor(Qt::white)) << "the window colour";
}

TEST_F(HelpViewerGui, AnUnknownNumberShowsTheContentsWithANoteUntilTheNextJump)
{
    m_viewer->Open(4711);
    m_viewer->show();
    EXPECT_EQ(m_viewer->windowTitle(), "Contents - Tessaly Help");
    EXPECT_TRUE(Text().contains("Start here: The launcher bar."));
    EXPECT_TRUE(Note()->isVisible());
    EXPECT_TRUE(Note()->text().contains("4711"));

    // The only jump of the contents leads to 1004. Following it is a move to a known topic, which
    // clears the missing number and hides the note.
    m_viewer->TopicText()->Follow(0);
    EXPECT_EQ(m_viewer->windowTitle(), "The launcher bar - Tessaly Help");
    EXPECT_TRUE(Note()->isHidden());
}

TEST_F(HelpViewerGui, JumpsContentsBackAndHistoryMoveBetweenTopics)
{
    m_viewer->show();
    EXPECT_FALSE(Button("backButton")->isEnabled());
    m_viewer->TopicText()->Follow(0);
    EXPECT_EQ(Shown(), 1004u);
    m_viewer->TopicText()->Follow(0);
    EXPECT_EQ(Shown(), 1002u);
    // Sends the signal of a clicked link with a web address, which no jump in the text has, to
    // show that the handler leaves such a target alone.
    emit m_viewer->TopicText()->anchorClicked(QUrl("https://example.org/"));
    EXPECT_EQ(Shown(), 1002u) << "only topic jumps move";

    // Contents is a step like a jump: the way back is now 1, 1004, 1002. The Back click that
    // follows takes 1002 off again.
    Button("contentsButton")->click();
    EXPECT_EQ(Shown(), 1u);
    Button("backButton")->click();
    EXPECT_EQ(Shown(), 1002u);

    Button("historyButton")->click();
    winhelp::THistoryForm* history = m_viewer->History();
    ASSERT_NE(history, nullptr);
    EXPECT_TRUE(history->isVisible());
    EXPECT_EQ(history->Caption(), "Tessaly Help History");
    // The newest topic comes first and going back is listed too: 1, 1004, 1002, 1, 1002 read from
    // the end.
    EXPECT_EQ(Rows(history->List()), (std::vector<std::string>{"Clock Control", "Contents", "Clock Control",
                                                               "The launcher bar", "Contents"}));
    // Row 3 is the launcher bar. Choosing it is a new step, not a return along the way back, which
    // becomes 1, 1004, 1002.
    emit history->List()->itemActivated(history->List()->item(3));
    EXPECT_EQ(Shown(), 1004u);
    EXPECT_EQ(Rows(history->List()).front(), "The launcher bar") << "the open window follows the topic shown";

    // Three clicks go to 1002, 1004 and 1. By the fourth the button is disabled, and click() on a
    // disabled button does nothing.
    Button("backButton")->click();
    Button("backButton")->click();
    Button("backButton")->click();
    Button("backButton")->click();
    EXPECT_EQ(Shown(), 1u);
    EXPECT_FALSE(Button("backButton")->isEnabled());

    m_viewer->close();
    EXPECT_FALSE(history->isVisible()) << "the History window would keep the program running";
}

TEST_F(HelpViewerGui, SearchNarrowsTheKeywordsByTheWordTypedAndGoesToTheTopicChosen)
{
    m_viewer->show();
    std::vector<std::string> all, narrowed, topics;
    {
        // Has to exist before the Search button is clicked. The callback turns down a modal window
        // of another type by returning false.
        const testsupport::ModalAnswer answer([&](QWidget& modal) {
            auto* search = qobject_cast<winhelp::TSearchDlg*>(&modal);
            if (!search)
                return false;
            EXPECT_EQ(search->Caption(), "Search");
            all = Rows(search->Keywords());
            // The leading space is skipped and case is ignored, so "cl" keeps both "clock" and
            // "Clock colour".
            QTest::keyClicks(search->Word(), " cl");
            narrowed = Rows(search->Keywords());
            EXPECT_FALSE(search->GoToButton()->isEnabled()) << "no topic is listed yet";
            // Row 1 is counted in the narrowed list, so this picks "Clock colour", a keyword of
            // topic 1002 alone.
            search->Keywords()->setCurrentRow(1);
            search->ShowTopicsButton()->click();
            topics = Rows(search->Topics());
            EXPECT_TRUE(search->GoToButton()->isDefault()) << "Enter now goes to the topic";
            // The test selects no row in the list of topics; the button takes the one topic
            // listed.
            search->GoToButton()->click();
            return true;
        });
        Button("searchButton")->click();
    }
    // "buttons" stands once although two topics name it, and capitals do not affect the order.
    EXPECT_EQ(all, (std::vector<std::string>{"bar", "buttons", "clock", "Clock colour"}));
    EXPECT_EQ(narrowed, (std::vector<std::string>{"clock", "Clock colour"}));
    EXPECT_EQ(topics, (std::vector<std::string>{"Clock Control"}));
    EXPECT_EQ(Shown(), 1002u);

    // A keyword of two topics lists both; Cancel goes nowhere.
    topics.clear();
    // The first answer ended with its block, so this is the only one in place when Search() opens
    // the dialog again.
    const testsupport::ModalAnswer cancel([&](QWidget& modal) {
        auto* search = qobject_cast<winhelp::TSearchDlg*>(&modal);
        if (!search)
            return false;
        // Leaves "buttons" as the only keyword, and its topics can be shown without selecting a
        // row first.
        QTest::keyClicks(search->Word(), "BUT");
        search->ShowTopicsButton()->click();
        topics = Rows(search->Topics());
        search->close();
        return true;
    });
    m_viewer->Search();
    EXPECT_EQ(topics, (std::vector<std::string>{"The launcher bar", "Clock Control"}));
    EXPECT_EQ(Shown(), 1002u);
}

TEST_F(HelpViewerGui, ADefinedBookmarkIsListedInTheMenuAndShowsItsTopic)
{
    m_viewer->Open(1002);
    m_viewer->show();
    std::string proposed;
    {
        const testsupport::ModalAnswer define([&](QWidget& modal) {
            auto* dialog = qobject_cast<winhelp::TBookmarkDlg*>(&modal);
            if (!dialog)
                return false;
            proposed = dialog->Name()->text().toStdString();
            // The typed letters replace the proposed title instead of following it: the bookmark
            // ends up as "Colours".
            QTest::keyClicks(dialog->Name(), "Colours");
            for (QPushButton* button : dialog->findChildren<QPushButton*>())
                if (button->text() == "OK")
                    button->click();
            return true;
        });
        Item("Book&mark", "&Define...")->trigger();
    }
    EXPECT_EQ(proposed, "Clock Control") << "the topic's title is proposed";
    ASSERT_EQ(m_viewer->Bookmarks().Entries().size(), 1u);
    // The separator and the numbered entry come only with a bookmark; the digit after "&" is its
    // key.
    EXPECT_EQ(Texts(Menu("Book&mark")->actions()), (std::vector<std::string>{"&Define...", "-", "&1 Colours"}));

    // Moves away from 1002 first; otherwise the check after the bookmark is chosen would pass
    // without any move.
    m_viewer->OpenContents();
    Item("Book&mark", "&1 Colours")->trigger();
    EXPECT_EQ(Shown(), 1002u);

    const testsupport::ModalAnswer remove([&](QWidget& modal) {
        auto* dialog = qobject_cast<winhelp::TBookmarkDlg*>(&modal);
        if (!dialog)
            return false;
        EXPECT_EQ(Rows(dialog->Marks()), std::vector<std::string>{"Colours"});
        EXPECT_FALSE(dialog->DeleteButton()->isEnabled()) << "nothing is selected yet";
        dialog->Marks()->setCurrentRow(0);
        // Deleting takes effect at once: the dialog is closed below without OK, and the bookmark
        // is still gone afterwards.
        dialog->DeleteButton()->click();
        EXPECT_TRUE(Rows(dialog->Marks()).empty());
        dialog->close();
        return true;
    });
    m_viewer->DefineBookmark();
    EXPECT_TRUE(m_viewer->Bookmarks().Entries().empty());
    EXPECT_EQ(Texts(Menu("Book&mark")->actions()), std::vector<std::string>{"&Define..."});
}

TEST_F(HelpViewerGui, BookmarksStayForTheNextViewerOfTheSameFileOnly)
{
    m_viewer->Open(1002);
    {
        const testsupport::ModalAnswer define([&](QWidget& modal) {
            auto* dialog = qobject_cast<winhelp::TBookmarkDlg*>(&modal);
            if (!dialog)
                return false;
            for (QPushButton* button : dialog->findChildren<QPushButton*>())
                if (button->text() == "OK")
                    button->click();
            return true;
        });
        // The callback accepts the proposed name unchanged, so the bookmark carries the title of
        // topic 1002.
        m_viewer->DefineBookmark();
    }
    // The first viewer is still alive here, so a bookmark must be stored when it is defined, not
    // when its viewer ends.
    const THelpViewer same(HelpFile::Parse(kText), "TEST.HLP", m_helpOnHelp);
    ASSERT_EQ(same.Bookmarks().Entries().size(), 1u);
    EXPECT_EQ(same.Bookmarks().Entries()[0].name, "Clock Control");
    EXPECT_EQ(same.Bookmarks().Entries()[0].topic, 1002u);
    // The text is the same and only the file's name differs: bookmarks are kept by file, not by
    // content.
    EXPECT_TRUE(THelpViewer(HelpFile::Parse(kText), "OTHER.HLP", m_helpOnHelp).Bookmarks().Entries().empty());
}

TEST_F(HelpViewerGui, CopyPutsTheSelectionOrElseTheWholeTopicOnTheClipboard)
{
    m_viewer->Open(1002);
    // Nothing is selected yet, so the whole topic is copied, with its title as the first line.
    Item("&Edit", "&Copy")->trigger();
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "Clock Control\nDisplay shows the clock.");
    QTextCursor cursor = m_viewer->TopicText()->textCursor();
    cursor.setPosition(0);
    // Keeping the anchor at 0 selects the characters 0 to 4, "Clock".
    cursor.setPosition(5, QTextCursor::KeepAnchor);
    // textCursor() hands out a copy, so the selection counts only once the cursor is set back.
    m_viewer->TopicText()->setTextCursor(cursor);
    m_viewer->Copy();
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "Clock");
}

TEST_F(HelpViewerGui, HowToUseHelpAndOpenShowAnotherFileAndAnUnreadableOneKeepsTheTopic)
{
    m_viewer->Open(1004);
    Item("&Help", "&How to Use Help")->trigger();
    EXPECT_EQ(m_viewer->windowTitle(), "How to Use Help - Tessaly Help");
    // Opening 1004 had made a step in the first file; the new file starts with no way back.
    EXPECT_FALSE(Button("backButton")->isEnabled()) << "the way back is the other file's";

    const auto missing = m_dir.Path() / "MISSING.HLP";
    // The failure is reported by an error box and a false result, and the file on show stays as it
    // was.
    EXPECT_FALSE(m_viewer->OpenFile(missing));
    EXPECT_EQ(m_viewer->windowTitle(), "How to Use Help - Tessaly Help");
    ASSERT_EQ(m_host.Boxes().size(), 1u);
    EXPECT_EQ(m_host.Boxes()[0].kind, host::BoxKind::Error);
    EXPECT_NE(m_host.Boxes()[0].text.find(missing.string()), std::string::npos) << m_host.Boxes()[0].text;

    // This file has no topic 1; its only topic, 7, is what shows on opening.
    EXPECT_TRUE(m_viewer->OpenFile(m_dir.Write("-DASHED.HLP", "[7] Dashed\nA name like an option.\n")));
    EXPECT_EQ(m_viewer->windowTitle(), "Dashed - Tessaly Help");
}

TEST_F(HelpViewerGui, StandsOnTheRightOfTheScreenOverItsWholeHeight)
{
    struct Case {
        int width;
        int height;
        int expectedWidth;
    };
    // Wide screens give the window five eighths of their width: 640 of 1024 and 1000 of 1600. On a
    // screen 640 wide that share would be 400, but 480 is expected, so a narrow screen gives up
    // more of its width.
    for (const Case c : {Case{1024, 768, 640}, Case{640, 480, 480}, Case{1600, 1200, 1000}}) {
        SCOPED_TRACE(c.width);
        m_host.SetScreenSize(c.width, c.height);
        // The fixture's viewer was built for 1024x768, so each case needs a new one after the size
        // is set.
        THelpViewer viewer(HelpFile::Parse(kText), "TEST.HLP", m_helpOnHelp);
        viewer.show();
        EXPECT_EQ(viewer.width(), c.expectedWidth);
        EXPECT_EQ(viewer.height(), c.height);
        // For the first case the left edge is at 384, as 1024 less 640.
        EXPECT_EQ(viewer.Left() + viewer.width(), c.width) << "against the right edge";
        EXPECT_EQ(viewer.Top(), 0);
    }
}

} // namespace
