// The help window on the offscreen platform: its title, its text, the note for an unknown
// number, and moving by the list, the links, Contents and Back.
#include "builtins/winhelp/THelpViewer.h"
#include "tests/support/SimMachine.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>

#include <memory>

namespace {

using winhelp::HelpFile;
using winhelp::THelpViewer;

// Moves the help window about through its widgets and checks that title, text, note, list row and
// Back button agree afterwards. The fixture builds a viewer over this text for each test and finds
// the widgets by object name, so renaming one in the window breaks the tests. Moves come from
// Open, a chosen list row, a link signal or a button. The list keeps the order of the text: rows
// 0, 1 and 2 are topics 1, 1004 and 1002.
const char* const kText = "[1] Contents\n"
                          "Start here: {1004}.\n"
                          "[1004] The launcher bar\n"
                          "Click a button to start its program.\n"
                          "- Left click on the clock: <screen saver> & more\n"
                          "[1002] Clock Control\n"
                          "Display shows the clock.\n";

// The window reads its colours from the machine's WIN.INI.
class HelpViewerGui : public testsupport::SimMachine {
protected:
    void SetUp() override
    {
        SimMachine::SetUp();
        m_viewer = std::make_unique<THelpViewer>(HelpFile::Parse(kText));
    }
    void TearDown() override
    {
        // The window goes before the machine whose settings it reads, the reverse of the order in
        // SetUp.
        m_viewer.reset();
        SimMachine::TearDown();
    }

    // findChild returns null when no child has both this name and this type, and the result is
    // used at once, so a mismatch crashes here instead of failing a check.
    QString Text() const { return m_viewer->findChild<QTextBrowser*>("topicText")->toPlainText(); }
    QLabel* Note() const { return m_viewer->findChild<QLabel*>("note"); }
    QListWidget* List() const { return m_viewer->findChild<QListWidget*>("topicList"); }
    QPushButton* Button(const char* name) const { return m_viewer->findChild<QPushButton*>(name); }

    std::unique_ptr<THelpViewer> m_viewer;
};

TEST_F(HelpViewerGui, ShowsTheTopicOfTheContextNumber)
{
    m_viewer->Open(1004);
    m_viewer->show();
    EXPECT_EQ(m_viewer->windowTitle(), "The launcher bar - Tessaly Help");
    EXPECT_TRUE(Text().startsWith("The launcher bar\n")) << Text().toStdString();
    EXPECT_TRUE(Text().contains("Click a button to start its program."));
    // If the angle brackets reached the browser unescaped, they would be taken for a tag and be
    // lacking from the plain text.
    EXPECT_TRUE(Text().contains("Left click on the clock: <screen saver> & more"));
    EXPECT_TRUE(m_viewer->findChild<QTextBrowser*>("topicText")->isReadOnly());
    EXPECT_TRUE(Note()->isHidden());
    EXPECT_EQ(List()->count(), 3);
    EXPECT_EQ(List()->currentRow(), 1);
    // The window starts on the contents, so opening 1004 has already left one step to go back.
    EXPECT_TRUE(Button("backButton")->isEnabled());
    EXPECT_GE(m_viewer->width(), 500);
    EXPECT_GE(m_viewer->height(), 350);
}

TEST_F(HelpViewerGui, AnUnknownNumberShowsTheContentsWithANote)
{
    m_viewer->Open(4711);
    m_viewer->show();
    EXPECT_EQ(m_viewer->windowTitle(), "Contents - Tessaly Help");
    EXPECT_TRUE(Text().contains("Start here: The launcher bar."));
    // isVisible() is true only if the window is shown too, so show() has to come before this
    // check.
    EXPECT_TRUE(Note()->isVisible());
    EXPECT_TRUE(Note()->text().contains("4711"));
    EXPECT_EQ(List()->currentRow(), 0);

    // Selecting a row is a move like any other, so it also takes the note away.
    List()->setCurrentRow(2);
    EXPECT_EQ(m_viewer->windowTitle(), "Clock Control - Tessaly Help");
    EXPECT_TRUE(Note()->isHidden());
}

TEST_F(HelpViewerGui, LinksContentsAndBackMoveBetweenTopics)
{
    m_viewer->show();
    EXPECT_FALSE(Button("backButton")->isEnabled());
    // Emitting the signal takes the place of a mouse click, so the test needs no position of the
    // link in the laid-out text.
    emit m_viewer->findChild<QTextBrowser*>("topicText")->anchorClicked(QUrl("topic:1004"));
    EXPECT_EQ(m_viewer->CurrentTopic()->number, 1004u);
    EXPECT_EQ(List()->currentRow(), 1);

    List()->setCurrentRow(2);
    EXPECT_EQ(m_viewer->CurrentTopic()->number, 1002u);
    emit m_viewer->findChild<QTextBrowser*>("topicText")->anchorClicked(QUrl("https://example.org/"));
    EXPECT_EQ(m_viewer->CurrentTopic()->number, 1002u) << "only topic links move";

    // The contents are added to the trail and do not reset it: 1, 1004, 1002, 1. The three Back
    // clicks below therefore show 1002, 1004 and 1.
    Button("contentsButton")->click();
    EXPECT_EQ(m_viewer->CurrentTopic()->number, 1u);
    Button("backButton")->click();
    EXPECT_EQ(m_viewer->CurrentTopic()->number, 1002u);
    Button("backButton")->click();
    Button("backButton")->click();
    EXPECT_EQ(m_viewer->CurrentTopic()->number, 1u);
    EXPECT_FALSE(Button("backButton")->isEnabled());
    EXPECT_EQ(m_viewer->windowTitle(), "Contents - Tessaly Help");

    Button("closeButton")->click();
    EXPECT_FALSE(m_viewer->isVisible());
}

} // namespace
