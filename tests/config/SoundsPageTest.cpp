// The System Sounds page with real wave files on the sim host: row clicks and the preview
// player, Add by button, double-click and drop with its target rule, Remove, the button table,
// the file pane's branch, drag-over, and the page's keys.
#include "config/DirectoryListBox.h"
#include "config/FileListBox.h"
#include "config/FilePane.h"
#include "config/SoundsPage.h"
#include "config/TabbedNotebook.h"
#include "platform/vcl/TMediaPlayer.h"
#include "tests/config/ConfigDlgFixture.h"

#include <QApplication>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>

#include <functional>

// GoogleTest finds this function by argument-dependent lookup, which would not look into the
// unnamed namespace below. With it a failed comparison shows a row in the form 1:"SystemExit".
static void PrintTo(const OutlineRow& row, std::ostream* out) { *out << row.level << ":\"" << row.text << "\""; }

namespace {
using configtest::ConfigDlgFixture;
using testsupport::ToCrlf;
using WaveState = host::SimHost::WaveState;

// The player's whole error text, compared character for character with the text of a box. The
// tests expect it for README.WAV, which exists but has no RIFF header.
constexpr const char* kCannotPlay =
    "The file cannot be played on the specified MCI device. The file may be corrupt, or not in the correct format.";

// Rows as loaded from the fixture: the events sorted, each with its waves.
enum Row { kAsterisk, kChord, kDefault, kReadme, kExit, kGone, kHand, kEmpty, kQuestion, kChimes, kStart, kTada };

// Each test builds the dialog with MakeDialog, then gives Show a function to run while the dialog
// is up and the result to end it with. The numbers in Row fit the outline as loaded. After an add
// or a remove the rows further down move by one, so a test has to correct them itself, as in kGone
// + 1.
class SoundsPageTest : public ConfigDlgFixture {
protected:
    void SetUp() override
    {
        ConfigDlgFixture::SetUp();
        // The length 16 is passed because the literal holds three null bytes. Built from the
        // pointer alone, the string would end after five characters, in the middle of the header.
        for (const char* file : {"CHORD.WAV", "TADA.WAV", "CHIMES.WAV"})
            m_dir.Write(std::string("prefix/drive_c/WINDOWS/") + file, std::string("RIFF\x24\0\0\0WAVEfmt ", 16));
        m_dir.Write("prefix/drive_c/WINDOWS/README.WAV", "no RIFF header");
        // The events stand unsorted here and are loaded sorted. The part of a value before the
        // comma becomes the wave row, so SystemHand, with nothing there, gets an empty row, and
        // tada.wav stays a bare name.
        m_dir.Write("prefix/drive_c/WINDOWS/WIN.INI",
                    ToCrlf("[sounds]\nSystemStart=tada.wav,Windows Start\nSystemAsterisk=chord.wav,Asterisk\n"
                           "SystemHand=,Critical Stop\nSystemExit=C:\\WINDOWS\\GONE.WAV,Windows Exit\n"
                           "SystemDefault=README.WAV,Default Beep\nSystemQuestion=ding.wav,Question\n"));
        // The stored section wins over WIN.INI: SystemQuestion is loaded with CHIMES.WAV, not
        // ding.wav. Its key q is not a number, which later tells a section left alone from one
        // written anew with keys from 0.
        WriteSettings("[WindowSettings]\nWaveDir=C:\\WINDOWS\n[sounds.SystemQuestion]\nq=C:\\WINDOWS\\CHIMES.WAV\n");
    }

    // This and the accessors below go through m_dialog, so MakeDialog has to come first.
    SoundsPage& Page() { return *m_dialog->Sounds(); }
    QTreeWidget& Outline() { return *Page().SysSndOln(); }
    FileListBox& Files() { return *m_dialog->Files()->FileLBx(); }
    vcl::TMediaPlayer& Player() { return *Page().WavPrev(); }
    void Turn()
    {
        m_dialog->DestNbk()->SetPageIndex(int(DestPage::SystemSounds));
        // A wave row under a collapsed event has no rectangle on screen, so PointOf could not aim
        // at it until the events are open.
        Outline().expandAll();
    }

    // Counts depth-first from 0, collapsed events' waves included, so the result does not depend
    // on what is in view. As loaded, 5 gives the GONE.WAV row. A number past the end gives null.
    QTreeWidgetItem* ItemOf(int row)
    {
        QTreeWidgetItemIterator it(&Outline());
        while (*it && row-- > 0)
            ++it;
        return *it;
    }
    // The rectangle is in viewport coordinates, which is why the clicks and the drag events built
    // from this point are sent to the viewport and not to the outline itself.
    QPoint PointOf(int row) { return Outline().visualItemRect(ItemOf(row)).center(); }
    void ClickRow(int row) { QTest::mouseClick(Outline().viewport(), Qt::LeftButton, {}, PointOf(row)); }
    // The name must be given as the list shows it, in lower case, though the file on disk is
    // TADA.WAV. A name that is missing fails the test but does not stop it: the click then goes to
    // the corner point (0, 0).
    QPoint FilePoint(const QString& name)
    {
        const auto found = Files().findItems(name, Qt::MatchExactly);
        EXPECT_EQ(found.size(), 1) << name.toStdString();
        return found.isEmpty() ? QPoint() : Files().visualItemRect(found[0]).center();
    }
    void ClickFile(const QString& name) { QTest::mouseClick(Files().viewport(), Qt::LeftButton, {}, FilePoint(name)); }

    // The rows the changer reads, and the outline's rows depth-first, which must agree.
    std::vector<OutlineRow> Rows()
    {
        std::vector<OutlineRow> shown;
        // An item with a parent is a wave and gets level 2, a top-level one is an event and gets
        // level 1, the same levels the changer's rows carry.
        for (QTreeWidgetItemIterator it(&Outline()); *it; ++it)
            shown.push_back({(*it)->parent() ? 2 : 1, (*it)->text(0).toStdString()});
        // A mismatch is recorded here and the changer's rows are still returned, so each test that
        // asks for the rows also checks that outline and list are in step.
        EXPECT_EQ(shown, m_state.Lists.Sounds.Rows()) << "the outline shows the rows";
        return m_state.Lists.Sounds.Rows();
    }
    // Alt and the key: the button shows pressed, and is clicked once it comes up again.
    void PressKey(Qt::Key key, QPushButton* button)
    {
        QTest::keyClick(m_dialog.get(), key, Qt::AltModifier);
        // Has to be checked before the event loop runs again, since the button is down only for a
        // moment. If the key reached no button, the wait below ends at once and this line is what
        // fails.
        EXPECT_TRUE(button->isDown()) << "Alt+" << char(key) << " reached no button";
        // The button comes up, and its click is sent, from a timer. Without running the event loop
        // here, the caller would look at the rows before the button had acted.
        EXPECT_TRUE(QTest::qWaitFor([button] { return !button->isDown(); }));
    }
    // Add comes first, then Remove: {false, true} means that just Remove can be pressed.
    std::vector<bool> AddRemove() { return {Page().AddWavBtn()->isEnabled(), Page().RemoveWavBtn()->isEnabled()}; }
};

// The index of a row here is its number in Row, so kLoaded[kChord] is chord.wav. The tests compare
// against this list and use the same numbers for clicking, so the two have to change together.
const std::vector<OutlineRow> kLoaded{
    {1, "SystemAsterisk"}, {2, "chord.wav"}, {1, "SystemDefault"},  {2, "README.WAV"},
    {1, "SystemExit"},     {2, "C:\\WINDOWS\\GONE.WAV"}, {1, "SystemHand"}, {2, ""},
    {1, "SystemQuestion"}, {2, "C:\\WINDOWS\\CHIMES.WAV"}, {1, "SystemStart"}, {2, "tada.wav"},
};

// The rows are clicked one after another in a single showing, so a case starts from what the one
// before left. README.WAV follows chord.wav and the missing file follows CHIMES.WAV, which shows
// that a failed open also closes the wave that was open.
TEST_F(SoundsPageTest, AWaveRowClickOpensItsFileInThePlayerABareNameInTheWindowsDirectory)
{
    MakeDialog();
    struct Case {
        Row row;
        std::string opened; // empty: the player stays closed
        // The texts of the boxes this one click brought up, in order.
        std::vector<std::string> boxes;
    };
    const Case cases[] = {
        {kChord, "C:\\WINDOWS\\chord.wav", {}},
        {kReadme, "", {kCannotPlay}},         // there, but no wave: the player's own error
        {kChimes, "C:\\WINDOWS\\CHIMES.WAV", {}},
        {kGone, "", {}},                      // no such file: nothing said
        {kTada, "C:\\WINDOWS\\tada.wav", {}},
        {kEmpty, "", {}},
    };
    Show(
        [&] {
            Turn();
            // A failed ASSERT leaves just this function, not the test. The clicks below go by row
            // number and mean nothing if the order differs.
            ASSERT_EQ(Rows(), kLoaded);
            for (const Case& c : cases) {
                // Without this the README.WAV box would still be counted in the cases after it.
                m_host.ClearBoxes();
                ClickRow(c.row);
                EXPECT_EQ(m_host.OpenedWave(), c.opened) << "row " << c.row;
                // Opening a wave does not play it: the mode is Stopped until Play is pressed. A
                // file that was not opened leaves the player not ready.
                EXPECT_EQ(Player().Mode(), c.opened.empty() ? vcl::TMPModes::mpNotReady : vcl::TMPModes::mpStopped);
                EXPECT_EQ(BoxTexts(), c.boxes) << "row " << c.row;
                // Remove goes by the kind of row, not by its file: the missing and the empty wave
                // can be removed too.
                EXPECT_EQ(AddRemove(), (std::vector<bool>{false, true})) << "row " << c.row;
            }
            // The last case, the empty row, left the player closed, so a wave has to be opened
            // again before Play can do anything.
            ClickRow(kChord);
            QTest::mouseClick(Player().Button(vcl::TMPBtnType::btPlay), Qt::LeftButton);
            EXPECT_EQ(m_host.CurrentWaveState(), WaveState::Playing);
            ClickRow(kAsterisk);
            EXPECT_EQ(AddRemove(), (std::vector<bool>{false, false})) << "no current file: Add stays off";
            EXPECT_EQ(m_host.CurrentWaveState(), WaveState::Playing) << "an event row leaves the player alone";
        },
        vcl::mrCancel);
}

TEST_F(SoundsPageTest, AddByButtonDoubleClickAndDropGoesToTheSelectedEventOrTheOneAboveTheSelectedWave)
{
    MakeDialog();
    Show(
        [&] {
            Turn();
            // The handler is called directly because Add is disabled at this point and would
            // swallow a real click.
            Page().AddWavBtnClick();
            ASSERT_EQ(Rows(), kLoaded) << "no current file: nothing added";

            // Nothing selected yet: the top row in view is the target.
            ClickFile("tada.wav");
            // The new wave goes below the waves its event already has, so SystemAsterisk now holds
            // chord.wav and then TADA.WAV.
            QTest::mouseClick(Page().AddWavBtn(), Qt::LeftButton);
            // A wave row selected: its event is the target; Alt+A is the button's key.
            ClickRow(kGone + 1);
            ClickFile("chimes.wav");
            PressKey(Qt::Key_A, Page().AddWavBtn());
            // An event row selected, and a double-click on a file.
            ClickRow(kHand + 2);
            ClickFile("chord.wav");
            QTest::mouseDClick(Files().viewport(), Qt::LeftButton, {}, FilePoint("chord.wav"));
            // A drop from the file list adds to the row under the pointer; one from elsewhere nothing.
            Page().SysSndOlnDragDrop(&Outline(), PointOf(kAsterisk));
            // The row hit is a wave, so its event SystemStart takes the file, as with the button.
            // The row hit also becomes the current one and stays so, rather than the new row.
            Page().SysSndOlnDragDrop(&Files(), PointOf(kTada + 3));
            EXPECT_EQ(Outline().currentItem(), ItemOf(kTada + 3));
            // Added files carry their full path in the disk's spelling, while the rows loaded as
            // bare names stay as they were.
            EXPECT_EQ(Rows(), (std::vector<OutlineRow>{
                                  {1, "SystemAsterisk"}, {2, "chord.wav"}, {2, "C:\\WINDOWS\\TADA.WAV"},
                                  {1, "SystemDefault"}, {2, "README.WAV"},
                                  {1, "SystemExit"}, {2, "C:\\WINDOWS\\GONE.WAV"}, {2, "C:\\WINDOWS\\CHIMES.WAV"},
                                  {1, "SystemHand"}, {2, ""}, {2, "C:\\WINDOWS\\CHORD.WAV"},
                                  {1, "SystemQuestion"}, {2, "C:\\WINDOWS\\CHIMES.WAV"},
                                  {1, "SystemStart"}, {2, "tada.wav"}, {2, "C:\\WINDOWS\\CHORD.WAV"}}));
            EXPECT_TRUE(m_host.Boxes().empty());

            // Collapsed events keep their waves' numbers: a drop on the third event row shown
            // goes to SystemExit, whose waves lie out of sight.
            Outline().collapseAll();
            // The third event shown is SystemExit, row 5 of the full list, and its new wave lands
            // at 8, after GONE.WAV and CHIMES.WAV. Taking the position on screen for the row
            // number would give row 2, a wave of SystemAsterisk.
            Page().SysSndOlnDragDrop(&Files(), Outline().visualItemRect(Outline().topLevelItem(2)).center());
            EXPECT_EQ(Rows()[8], (OutlineRow{2, "C:\\WINDOWS\\CHORD.WAV"}));
            EXPECT_EQ(Rows()[9], (OutlineRow{1, "SystemHand"}));
        },
        vcl::mrOk);
    // OK writes a section's waves under keys counted from 0. The missing file and the empty row
    // are written as well; they are sorted out at the next load.
    EXPECT_TRUE(SettingsHold("[sounds.SystemExit]\n0=C:\\WINDOWS\\GONE.WAV\n1=C:\\WINDOWS\\CHIMES.WAV\n2=C:\\WINDOWS\\CHORD.WAV\n"
                             "[sounds.SystemHand]\n0=\n1=C:\\WINDOWS\\CHORD.WAV\n"))
        << SettingsText();

    // The next load keeps only the stored files that exist: the empty row goes, and so do the bare
    // names, which are not looked for in the Windows directory.
    MakeDialog();
    // SystemDefault keeps its event row but has no wave left: the README.WAV of WIN.INI does not
    // come back once the event has a stored section.
    EXPECT_EQ(Rows(), (std::vector<OutlineRow>{
                          {1, "SystemAsterisk"}, {2, "C:\\WINDOWS\\TADA.WAV"}, {1, "SystemDefault"},
                          {1, "SystemExit"}, {2, "C:\\WINDOWS\\CHIMES.WAV"}, {2, "C:\\WINDOWS\\CHORD.WAV"},
                          {1, "SystemHand"}, {2, "C:\\WINDOWS\\CHORD.WAV"},
                          {1, "SystemQuestion"}, {2, "C:\\WINDOWS\\CHIMES.WAV"},
                          {1, "SystemStart"}, {2, "C:\\WINDOWS\\CHORD.WAV"}}));
}

// The steps run in this order in one showing, and a step relies on the selection and current file
// left by those before it. The rows clicked after Remove are 0 and 1, above the removed row 9, so
// their numbers still hold.
TEST_F(SoundsPageTest, TheButtonsFollowTheirTable)
{
    MakeDialog();
    struct Step {
        const char* what;
        std::function<void()> action;
        // The state expected after the action, Add first.
        std::vector<bool> addRemove;
    };
    // Choosing a file turns Add on and Remove off, and clicking a wave row turns them round again
    // even though the file is still current. The last step calls the handler itself, since Remove
    // is disabled on an event row.
    const Step steps[] = {
        {"shown", [] {}, {false, false}},
        {"event row, no current file", [&] { ClickRow(kDefault); }, {false, false}},
        {"wave row", [&] { ClickRow(kChimes); }, {false, true}},
        {"Remove", [&] { Page().RemoveWavBtn()->click(); }, {false, true}},
        {"file", [&] { ClickFile("tada.wav"); }, {true, false}},
        {"Add", [&] { Page().AddWavBtn()->click(); }, {true, false}},
        {"wave row", [&] { ClickRow(kChord); }, {false, true}},
        {"event row with a current file", [&] { ClickRow(kAsterisk); }, {true, false}},
        {"Remove on an event row", [&] { Page().RemoveWavBtnClick(); }, {true, false}},
    };
    Show(
        [&] {
            Turn();
            for (const Step& step : steps) {
                step.action();
                EXPECT_EQ(AddRemove(), step.addRemove) << step.what;
            }
            // Twelve rows, less CHIMES.WAV, plus TADA.WAV, are twelve again.
            EXPECT_EQ(m_state.Lists.Sounds.Count(), int(kLoaded.size())) << "one removed, one added";
        },
        vcl::mrCancel);
    // The same dialog is shown a second time: both buttons start off again, although a file and a
    // row had been chosen before.
    Show([&] { EXPECT_EQ(AddRemove(), (std::vector<bool>{false, false})) << "shown again"; }, vcl::mrCancel);
}

TEST_F(SoundsPageTest, RemoveTakesOnlyAWaveRowClosingThePlayerAndCancelBringsItBack)
{
    MakeDialog();
    Show(
        [&] {
            Turn();
            ClickRow(kChord);
            // The event row leaves chord.wav open, so the player's state below can tell whether
            // the refused Remove touched it.
            ClickRow(kAsterisk);
            Page().RemoveWavBtnClick();
            EXPECT_EQ(Rows(), kLoaded) << "an event row is not removed";
            EXPECT_EQ(m_host.CurrentWaveState(), WaveState::Stopped) << "nor is the player closed";

            ClickRow(kChord);
            PressKey(Qt::Key_R, Page().RemoveWavBtn());
            EXPECT_EQ(m_host.CurrentWaveState(), WaveState::Closed);
            std::vector<OutlineRow> left = kLoaded;
            // Just the wave goes. SystemAsterisk stays as an event with no waves, followed
            // directly by SystemDefault.
            left.erase(left.begin() + kChord);
            EXPECT_EQ(Rows(), left);
            EXPECT_EQ(AddRemove(), (std::vector<bool>{false, true}));
        },
        vcl::mrCancel);
    // Rows also compares the outline with the list, so Cancel must have restored both.
    EXPECT_EQ(Rows(), kLoaded);
}

TEST_F(SoundsPageTest, TheFileListsCurrentFileGoesToThePlayerAndOneNoWaveGivesTheErrorBoxOnly)
{
    // This file is listed but not opened, so four bytes are enough.
    m_dir.Write("prefix/drive_c/WINDOWS/Media/Ding.wav", "RIFF");
    MakeDialog();
    Show(
        [&] {
            Turn();
            ClickRow(kChimes);
            ClickFile("chimes.wav");
            EXPECT_EQ(m_host.OpenedWave(), "C:\\WINDOWS\\CHIMES.WAV");
            // The list is sorted, so Down goes from CHIMES.WAV to CHORD.WAV and then to
            // README.WAV, the one without a header.
            QTest::keyClick(&Files(), Qt::Key_Down);
            EXPECT_EQ(m_host.OpenedWave(), "C:\\WINDOWS\\CHORD.WAV") << "moving with the keys opens the next file";
            // Taken before the bad file becomes current, to show that the error changes neither
            // the buttons nor, further down, the rows and the selection.
            const std::vector<bool> buttons = AddRemove();
            QTest::keyClick(&Files(), Qt::Key_Down);
            ASSERT_EQ(Files().FileName(), "C:\\WINDOWS\\README.WAV");
            EXPECT_EQ(BoxTexts(), std::vector<std::string>{kCannotPlay});
            EXPECT_EQ(m_host.Boxes()[0].kind, host::BoxKind::AppError);
            EXPECT_EQ(Player().Mode(), vcl::TMPModes::mpNotReady);
            EXPECT_EQ(Rows(), kLoaded);
            EXPECT_EQ(AddRemove(), buttons);
            EXPECT_EQ(Outline().currentItem(), ItemOf(kChimes));

            // Another folder becomes the page's wave directory.
            m_dialog->Files()->DirLBx()->SetDirectory("C:\\WINDOWS\\MEDIA");
            // The setting takes the spelling on disk, Media, not the MEDIA that was asked for.
            EXPECT_EQ(m_state.Settings.WaveDir, "C:\\WINDOWS\\Media");
            EXPECT_EQ(Files().FileNames(), std::vector<std::string>{"Ding.wav"});
        },
        vcl::mrCancel);
}

TEST_F(SoundsPageTest, DragOverSelectsTheRowUnderThePointerWithoutClickingIt)
{
    MakeDialog();
    Show(
        [&] {
            Turn();
            // A drag from outside the program has no source: the row is selected, the drag refused.
            QMimeData data;
            data.setText("x");
            // Qt sends a drag move to the widget that an earlier enter made the target, so the
            // enter has to come first.
            QDragEnterEvent enter(PointOf(kAsterisk), Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(Outline().viewport(), &enter);
            QDragMoveEvent move(PointOf(kChord), Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(Outline().viewport(), &move);
            EXPECT_FALSE(move.isAccepted());
            // The drag leaves as a real one does: else the application keeps the viewport as the
            // drag's target after the dialog is gone, and the next drop is sent to a freed widget.
            QDragLeaveEvent leave;
            QApplication::sendEvent(Outline().viewport(), &leave);
            EXPECT_EQ(Outline().currentItem(), ItemOf(kChord));
            // A click on chord.wav would turn Remove on and open the player. Neither has happened,
            // though the row is now the current one.
            EXPECT_EQ(AddRemove(), (std::vector<bool>{false, false})) << "no click";
            EXPECT_EQ(m_host.CurrentWaveState(), WaveState::Closed);
            EXPECT_TRUE(Page().SysSndOlnDragOver(&Files(), PointOf(kExit)));
            // The outline as its own source is refused, yet the row under the pointer is selected
            // all the same.
            EXPECT_FALSE(Page().SysSndOlnDragOver(&Outline(), PointOf(kHand)));
            EXPECT_EQ(Outline().currentItem(), ItemOf(kHand));
        },
        vcl::mrCancel);
}

// The focus order is followed with real Tab keys from the outline. The Play button can be reached
// because the click on chord.wav opened the player.
TEST_F(SoundsPageTest, TabReachesTheOutlineButtonsAndPlayerWhoseHelpAndHintAreItsOwn)
{
    MakeDialog();
    Show(
        [&] {
            Turn();
            // The table never has both on at once; on here, Tab's way through them shows.
            ClickRow(kChord);
            Page().AddWavBtn()->setEnabled(true);
            const std::vector<QWidget*> expected{&Outline(), Page().AddWavBtn(), Page().RemoveWavBtn(),
                                                 Player().Button(vcl::TMPBtnType::btPlay)};
            Outline().setFocus();
            std::vector<QWidget*> reached{QApplication::focusWidget()};
            // The loop stops after three Tabs whatever they reach, so a wrong order gives a failed
            // comparison and not an endless loop.
            while (reached.size() < expected.size()) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                reached.push_back(QApplication::focusWidget());
            }
            EXPECT_EQ(reached, expected) << "Play is on: the player was opened on chord.wav";
            const auto starts = m_host.Starts().size();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
            // Has to hold before the last start is looked at: without a new start, back() would
            // show an older one or read an empty list.
            ASSERT_EQ(m_host.Starts().size(), starts + 1);
            const std::vector<std::string>& help = m_host.Starts().back().argv;
            // The first argument is the program, so the range covers the second and third: the
            // switch and the topic. The focus is on Play, but the topic is the player's.
            EXPECT_EQ(std::vector<std::string>(help.begin() + 1, help.begin() + 3), (std::vector<std::string>{"-n", "1015"}));

            EXPECT_EQ(Player().toolTip(), "Preview Wave File");
            EXPECT_TRUE(Player().Button(vcl::TMPBtnType::btPlay)->toolTip().isEmpty()) << "the hint is the control's";
            const QRect player = Player().geometry();
            EXPECT_GE(player.top(), Page().RemoveWavBtn()->geometry().bottom()) << "the player is below the buttons";
            // Looks four pixels in from the player's left edge and eight above its top. The cast
            // gives null if nothing is there or it is no label.
            const auto* label = qobject_cast<QLabel*>(Player().parentWidget()->childAt(player.left() + 4, player.top() - 8));
            ASSERT_TRUE(label);
            EXPECT_EQ(label->text(), "Preview Sound");
            EXPECT_EQ(Outline().visualItemRect(ItemOf(kAsterisk)).height(), 20);
        },
        vcl::mrCancel);
}

} // namespace

// The flag has to be set before MakeDialog. Changing the interval makes OK write something, so the
// untouched wave section below is not just the result of nothing being saved.
TEST_F(SoundsPageTest, WithoutWaveOutputThePlayerStaysClosedAndOkLeavesTheStoredWavesAlone)
{
    m_state.SoundAvailable = false;
    MakeDialog();
    Show(
        [&] {
            Turn();
            EXPECT_FALSE(Player().isEnabled());
            EXPECT_FALSE(Player().Button(vcl::TMPBtnType::btPlay)->isEnabled());
            ClickFile("chimes.wav");
            EXPECT_EQ(AddRemove(), (std::vector<bool>{false, false})) << "a file click leaves Add off";
            // The player is told the file name but does not open it.
            EXPECT_EQ(Player().FileName(), "C:\\WINDOWS\\CHIMES.WAV");
            EXPECT_EQ(m_host.CurrentWaveState(), WaveState::Closed) << "no device's error for every file";
            m_dialog->Files()->TimerSpin()->setValue(7);
        },
        vcl::mrOk);
    EXPECT_TRUE(m_host.Boxes().empty());
    EXPECT_TRUE(SettingsHold("[WindowSettings]\nWaveDir=C:\\WINDOWS\nSndTimer=7\n")) << SettingsText();
    // The key is still q. A rewritten section would have the key 0, as after the adds further up.
    EXPECT_TRUE(SettingsHold("[sounds.SystemQuestion]\nq=C:\\WINDOWS\\CHIMES.WAV\n")) << SettingsText();
}
