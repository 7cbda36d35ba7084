/*
 * Shows the sound outline as a tree of events with their wave files, edits it and previews waves.
 * The tree mirrors m_outline row for row: a row number counts tree items from top to bottom,
 * children included, so both must change together. Files to add come from the shared file list, by
 * button or by drop, and go to the event of the selected row. Two flags sort out the selection
 * signals: m_selecting mutes changes made by the code, and m_pressClicked keeps one mouse click
 * from being handled twice.
 */
#include "config/SoundsPage.h"

#include "config/DialogControls.h"
#include "config/FileListBox.h"
#include "config/RecessedLabel.h"
#include "core/SoundOutline.h"
#include "core/HelpContexts.h"
#include "core/ProgramState.h"
#include "platform/vcl/GuardedConnect.h"
#include "platform/vcl/SysUtils.h"
#include "platform/vcl/TApplication.h"
#include "platform/vcl/TForm.h"
#include "platform/vcl/TMediaPlayer.h"

#include <QDropEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include <utility>

namespace {

constexpr int kRowHeight = 20;
constexpr int kTextMargin = 8;

// A wave row's file as the player takes it: a bare name lies in the Windows directory.
std::string WaveFileOf(const std::string& text, const std::string& windowsDir)
{
    // With "C:\WINDOWS" as the directory, "DING.WAV" becomes "C:\WINDOWS\DING.WAV", while
    // "C:\SOUNDS\DING.WAV" stays as it is. A colon or either slash is enough to count as a path.
    return text.find_first_of(":\\/") == std::string::npos ? windowsDir + "\\" + text : text;
}

} // namespace

SoundsPage::SoundsPage(QWidget* destPage, SoundOutline& outline, const ProgramState& state, FileListBox* fileLBx)
    : QObject(destPage),
      m_outline(outline),
      m_state(state),
      m_fileLBx(fileLBx),
      m_sysSndLbl(MakeCaption(destPage, "Selected System Sounds", QRect(8, 6, 180, 16), true)),
      m_sysSndOln(new QTreeWidget(destPage)),
      m_addWavBtn(MakeButton(destPage, "&Add>>", QRect(196, 24, 86, 25), "Add Wave File to Event")),
      m_removeWavBtn(MakeButton(destPage, "&Remove", QRect(196, 56, 86, 25), "Remove Wave File From Event")),
      m_wavPrevLbl(MakeLabel(destPage, "Preview Sound", QRect(196, 212, 87, 16))),
      m_wavPrev(new vcl::TMediaPlayer(destPage))
{
    m_sysSndOln->setGeometry(8, 24, 180, 234);
    m_sysSndOln->setAccessibleName(m_sysSndLbl->text());
    m_sysSndOln->setHeaderHidden(true);
    m_sysSndOln->setRootIsDecorated(true);
    // A long path widens the column and brings the horizontal scroll bar instead of being cut.
    m_sysSndOln->header()->setStretchLastSection(false);
    m_sysSndOln->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_sysSndOln->setAcceptDrops(true);
    // Drags and mouse presses arrive at the tree's viewport, so that is where they are filtered.
    m_sysSndOln->viewport()->installEventFilter(this);
    vcl::TForm::SetControlHelpContext(m_sysSndOln, kHelpSoundOutline);

    m_wavPrev->move(196, 228);
    m_wavPrev->setToolTip("Preview Wave File");
    m_wavPrev->setAccessibleName(m_wavPrevLbl->text());
    m_wavPrevLbl->setBuddy(m_wavPrev);
    vcl::TForm::SetControlHelpContext(m_wavPrev, kHelpWavePreview);

    vcl::GuardedConnect(m_addWavBtn, &QPushButton::clicked, this, [this] { AddWavBtnClick(); });
    vcl::GuardedConnect(m_removeWavBtn, &QPushButton::clicked, this, [this] { RemoveWavBtnClick(); });
    // Moving through the rows with the keys clicks them as the mouse does.
    vcl::GuardedConnect(m_sysSndOln, &QTreeWidget::currentItemChanged, this, [this] { CurrentRowChanged(); });
    vcl::GuardedConnect(m_sysSndOln, &QTreeWidget::itemClicked, this, [this] {
        // Reads the flag and clears it in one step: a click whose press already changed the row is
        // passed over, and the next one counts again.
        if (!std::exchange(m_pressClicked, false))
            SysSndOlnClick();
    });
}

void SoundsPage::ShowOutline()
{
    // Clearing and refilling can change the current item; the flag keeps that from being taken for
    // a click, which would open the preview.
    m_selecting = true;
    m_sysSndOln->clear();
    QTreeWidgetItem* event = nullptr;
    for (const OutlineRow& row : m_outline.Rows()) {
        // A level 1 row starts a new event at the top level, and the rows after it become its
        // children until the next level 1 row.
        QTreeWidgetItem* node = MakeRow(row.level == 1 ? nullptr : event, row.text);
        if (row.level == 1)
            event = node;
    }
    m_selecting = false;
}

// Disables the page's controls and gives the reason in the caption. FileLBxClick checks
// SoundAvailable before enabling Add, so a click in the file list does not undo this when that
// flag is false.
void SoundsPage::ShowSoundUnavailable(bool newerWindows)
{
    m_sysSndOln->setEnabled(false);
    QPalette silver = m_sysSndOln->palette();
    silver.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
    m_sysSndOln->setPalette(silver);
    m_addWavBtn->setEnabled(false);
    m_removeWavBtn->setEnabled(false);
    m_wavPrev->setEnabled(false);
    m_sysSndLbl->SetTextColor(QColor(0xFF, 0x00, 0x00));
    m_sysSndLbl->setText(newerWindows ? "Not Compatible with Win95" : "Sound Not Available");
    // A screen reader hears why, as the caption shows it.
    m_sysSndOln->setAccessibleName(m_sysSndLbl->text());
}

// A null event makes a top-level row. Either constructor appends at the end, so rows made in
// outline order also stand in that order in the tree.
QTreeWidgetItem* SoundsPage::MakeRow(QTreeWidgetItem* event, const std::string& text)
{
    const QString shown = QString::fromStdString(text);
    auto* row = event ? new QTreeWidgetItem(event, QStringList(shown)) : new QTreeWidgetItem(m_sysSndOln, QStringList(shown));
    // The width is the text's, which the column is sized to.
    row->setSizeHint(0, QSize(m_sysSndOln->fontMetrics().horizontalAdvance(shown) + kTextMargin, kRowHeight));
    return row;
}

// Counts in the outline's order, collapsed children included. With event A holding two waves and
// event B after it, A is 0, the waves are 1 and 2, and B is 3. A null item matches nothing and
// gives -1.
int SoundsPage::RowOf(const QTreeWidgetItem* item) const
{
    int row = 0;
    for (QTreeWidgetItemIterator it(m_sysSndOln); *it; ++it, ++row)
        if (*it == item)
            return row;
    return -1;
}

// The reverse of RowOf. The iterator yields null past the last item, so a row too large gives
// null, and so does a negative one.
QTreeWidgetItem* SoundsPage::ItemOf(int row) const
{
    QTreeWidgetItemIterator it(m_sysSndOln);
    for (; *it && row > 0; ++it)
        --row;
    return row == 0 ? *it : nullptr;
}

int SoundsPage::SelectedRow() const
{
    if (QTreeWidgetItem* current = m_sysSndOln->currentItem())
        return RowOf(current);
    // With no current item the topmost visible row stands in for it; an empty tree has none there,
    // and the result is -1.
    return RowOf(m_sysSndOln->itemAt(1, 1));
}

// Moves the selection without the effects of a click, so rows passed during a drag neither open
// the preview nor switch buttons.
void SoundsPage::Select(QTreeWidgetItem* item)
{
    m_selecting = true;
    m_sysSndOln->setCurrentItem(item);
    m_selecting = false;
}

void SoundsPage::AddWavBtnClick()
{
    const std::string path = m_fileLBx->FileName();
    if (m_outline.Count() == 0 || path.empty())
        return;
    // The outline decides where the wave goes and returns its row; a negative result means nothing
    // was added, and the tree stays unchanged.
    const int row = m_outline.AddWave(SelectedRow(), path);
    if (row < 0)
        return;
    // The new row is the last child of the event row above it.
    QTreeWidgetItem* before = ItemOf(row - 1);
    // If an event at row 0 has waves at 1 and 2, the new wave is row 3 and the item above it is a
    // wave, whose parent is the event. For an event without waves the item above is the event
    // itself.
    QTreeWidgetItem* event = before->parent() ? before->parent() : before;
    MakeRow(event, path);
    event->setExpanded(true);
}

void SoundsPage::RemoveWavBtnClick()
{
    const int row = SelectedRow();
    // Event rows are fixed: only the waves under them can be removed.
    if (row < 0 || m_outline.Rows()[std::size_t(row)].level == 1)
        return;
    // The player may still have this wave open, so it is closed before the row goes.
    m_wavPrev->Close();
    m_outline.DeleteWave(row);
    // Deleting the current item makes the tree choose another one, which must not count as a
    // click. ItemOf walks the tree, not the outline, so the row number still finds the right item
    // after DeleteWave.
    m_selecting = true;
    delete ItemOf(row);
    m_selecting = false;
}

void SoundsPage::CurrentRowChanged()
{
    if (m_selecting || !m_sysSndOln->currentItem())
        return;
    // The mouse's click on this row, which follows the press, is this one.
    m_pressClicked = true;
    SysSndOlnClick();
}

// Event rows allow adding and wave rows allow removing. On an event row Add is switched on only
// when a file is chosen, and is otherwise left as it was.
void SoundsPage::SysSndOlnClick()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    const OutlineRow& selected = m_outline.Rows()[std::size_t(row)];
    if (selected.level == 1) {
        m_removeWavBtn->setEnabled(false);
        if (!m_fileLBx->FileName().empty())
            m_addWavBtn->setEnabled(true);
        return;
    }
    m_removeWavBtn->setEnabled(true);
    m_addWavBtn->setEnabled(false);
    const std::string file = WaveFileOf(selected.text, m_state.WindowsDir);
    m_wavPrev->SetFileName(file);
    // A row whose file is gone leaves the player closed and says nothing.
    if (vcl::FileExists(file))
        m_wavPrev->Open();
    else
        m_wavPrev->Close();
}

// The row under the pointer is selected even for a source that will be refused. Over empty space
// the selection stays where it was.
bool SoundsPage::SysSndOlnDragOver(QObject* source, QPoint point)
{
    if (QTreeWidgetItem* under = m_sysSndOln->itemAt(point))
        Select(under);
    return source == m_fileLBx;
}

// Asking once more selects the row under the drop point, and AddWavBtnClick then adds to that
// selection.
void SoundsPage::SysSndOlnDragDrop(QObject* source, QPoint point)
{
    if (SysSndOlnDragOver(source, point))
        AddWavBtnClick();
}

void SoundsPage::FileLBxClick()
{
    if (m_state.SoundAvailable)
        m_addWavBtn->setEnabled(true);
}

void SoundsPage::FileLBxChange()
{
    const std::string path = m_fileLBx->FileName();
    // Without a chosen file the player keeps what it had.
    if (path.empty())
        return;
    m_wavPrev->SetFileName(path);
    // Without wave output the player stays closed: every file would only bring the device's error.
    if (m_state.SoundAvailable)
        m_wavPrev->Open();
}

bool SoundsPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_sysSndOln->viewport())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // A move by keys sets the flag with no click to follow. Cleared at each press, it cannot
        // swallow a later click on the current row; the press itself goes on to the tree.
        m_pressClicked = false;
        return false;
    case QEvent::DragEnter:
        // Taken whatever its source, so that the moves that select the rows arrive.
        event->accept();
        return true;
    case QEvent::DragMove: {
        auto* move = static_cast<QDragMoveEvent*>(event);
        // The event's position is relative to the viewport, which is what itemAt expects.
        move->setAccepted(SysSndOlnDragOver(move->source(), move->position().toPoint()));
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        vcl::Application().Guard([&] { SysSndOlnDragDrop(drop->source(), drop->position().toPoint()); });
        // A copy: the file stays in the file list.
        drop->setDropAction(Qt::CopyAction);
        drop->setAccepted(drop->source() == m_fileLBx);
        return true;
    }
    default:
        return false;
    }
}
