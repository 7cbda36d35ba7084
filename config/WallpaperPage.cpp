/*
 * Keeps two copies of the wallpaper rows in step by index: the WallpaperList and the items of the
 * pick list. ShowList copies rows to items, TakeMarks copies the items' selection back as tile
 * marks, and Add and Remove change both. m_showing is set while the page itself adds or removes
 * items, so that TakeMarks then leaves the rows alone. A click in either list stores a path in
 * m_viewFileName, which View uses, and enables the buttons that suit that list.
 */
#include "config/WallpaperPage.h"

#include "config/DialogControls.h"
#include "config/FileListBox.h"
#include "config/RecessedLabel.h"
#include "config/SetDeskWallpaper.h"
#include "config/TViewFrm.h"
#include "core/WallpaperList.h"
#include "controls/TPickList.h"
#include "core/GetField.h"
#include "core/HelpContexts.h"
#include "core/ProgramState.h"
#include "platform/vcl/GuardedConnect.h"
#include "platform/vcl/MessageDlg.h"
#include "platform/vcl/SysUtils.h"
#include "platform/vcl/TForm.h"
#include "platform/win/System.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int kRowHeight = 16;
// The check box's columns: a press right of them only makes the row current.
constexpr int kCheckBoxWidth = 20;

} // namespace

// The controls are made on destPage, which also owns this object. The list, the state and the file
// list are only referred to, so they have to outlive their use here. The pick list starts empty
// until ShowList fills it.
WallpaperPage::WallpaperPage(QWidget* destPage, WallpaperList& list, ProgramState& state, FileListBox* fileLBx)
    : QObject(destPage),
      m_list(list),
      m_state(state),
      m_fileLBx(fileLBx),
      m_wallEdt(MakeDisplay(destPage, QRect(8, 24, 274, 21))),
      m_bmpLbx(new TPickList(destPage)),
      m_addBMPBtn(MakeButton(destPage, "&Add>>", QRect(196, 68, 86, 25), "Add BMP File to List")),
      m_removeBMPBtn(MakeButton(destPage, "Remove", QRect(196, 100, 86, 25), "Remove file from list")),
      m_viewBtn(MakeButton(destPage, "&View", QRect(196, 132, 86, 25), "View BMP File")),
      m_actBMPBtn(MakeButton(destPage, "A&ctivate", QRect(196, 164, 86, 25),
                             "Activate selected BMP as Current Wallpaper"))
{
    MakeLabel(destPage, "Current Wallpaper:", QRect(8, 6, 274, 16))->setBuddy(m_wallEdt);
    // The edit shows lower case whoever writes it, the changer too.
    connect(m_wallEdt, &QLineEdit::textChanged, m_wallEdt, [edit = m_wallEdt](const QString& text) {
        // setText raises textChanged again, and this test ends the recursion: "Leaves.BMP" is
        // replaced by "leaves.bmp", and the second call finds nothing to change.
        if (text != text.toLower())
            edit->setText(text.toLower());
    });
    RecessedLabel* heading =
        MakeCaption(destPage, "[X] Tiled                    File Name         ", QRect(8, 50, 175, 16));
    // The heading is padded with blanks to stand over the columns; simplified() folds them, so the
    // list is named "[X] Tiled File Name".
    m_bmpLbx->setAccessibleName(heading->text().simplified());
    m_bmpLbx->setGeometry(8, 68, 175, 190);
    // Rows are selected independently of one another, which is what lets the selection serve as
    // tile marks.
    m_bmpLbx->setSelectionMode(QAbstractItemView::MultiSelection);
    m_bmpLbx->SetItemHeight(kRowHeight);
    m_bmpLbx->SetTabStops("75");
    m_bmpLbx->setToolTip("Check the box to tile");
    vcl::TForm::SetControlHelpContext(m_bmpLbx, kHelpWallpaperList);
    m_bmpLbx->SetOnDragOver([this](QObject* source) { return BMPLbxDragOver(source); });
    m_bmpLbx->SetOnDragDrop([this](QObject* source) { BMPLbxDragDrop(source); });

    vcl::GuardedConnect(m_addBMPBtn, &QPushButton::clicked, this, [this] { AddBMPBtnClick(); });
    vcl::GuardedConnect(m_removeBMPBtn, &QPushButton::clicked, this, [this] { RemoveBMPBtnClick(); });
    vcl::GuardedConnect(m_viewBtn, &QPushButton::clicked, this, [this] { ViewBtnClick(); });
    vcl::GuardedConnect(m_actBMPBtn, &QPushButton::clicked, this, [this] { ActBMPBtnClick(); });
    vcl::GuardedConnect(m_bmpLbx, &TPickList::OnClick, this, [this] { BMPLbxClick(); });
    vcl::GuardedConnect(m_bmpLbx, &TPickList::OnMouseDown, this,
                        [this](Qt::MouseButton button, QPoint point) { BMPLbxMouseDown(button, point); });
    // Every change of a mark, by mouse, Space or a screen reader, reaches the rows.
    vcl::GuardedConnect(m_bmpLbx, &QListWidget::itemSelectionChanged, this, [this] { TakeMarks(); });
}

void WallpaperPage::ShowList()
{
    // Selecting the new items raises itemSelectionChanged; the flag keeps a half-filled list from
    // writing back to the rows being read here.
    m_showing = true;
    m_bmpLbx->clear();
    for (const WallpaperRow& row : m_list.Rows()) {
        auto* item = new QListWidgetItem(QString::fromStdString(row.line), m_bmpLbx);
        item->setSelected(row.tiled);
    }
    m_showing = false;
}

void WallpaperPage::ShowCurrentWallpaper(const std::string& path) { m_wallEdt->setText(QString::fromStdString(FileNamePart(path))); }

void WallpaperPage::TakeMarks()
{
    if (m_showing)
        return;
    // Item i stands for row i. Both counts bound the loop, so a moment when one side is longer
    // reads no item and sets no row that does not exist.
    for (int i = 0; i < m_list.Count() && i < m_bmpLbx->count(); ++i)
        m_list.SetTiled(i, m_bmpLbx->item(i)->isSelected());
}

void WallpaperPage::EnableButtons(bool add, bool remove, bool view, bool activate)
{
    m_addBMPBtn->setEnabled(add);
    m_removeBMPBtn->setEnabled(remove);
    m_viewBtn->setEnabled(view);
    m_actBMPBtn->setEnabled(activate);
}

void WallpaperPage::AddBMPBtnClick()
{
    const std::string path = m_fileLBx->FileName();
    if (path.empty())
        return;
    if (m_list.Count() >= WallpaperList::kMaxRows) {
        vcl::MessageDlg("You cannot have more than " + std::to_string(WallpaperList::kMaxRows) + " wallpapers!",
                        vcl::TMsgDlgType::mtInformation);
        return;
    }
    WallpaperRow row = WallpaperRowOf(path, false);
    // The text is copied first because the row is moved from in the next step.
    const QString line = QString::fromStdString(row.line);
    m_list.Append(std::move(row));
    m_showing = true;
    // The item appends itself to the list, so it gets the same index as the row just appended, and
    // it starts unselected to match the row's false tile mark.
    new QListWidgetItem(line, m_bmpLbx);
    m_showing = false;
}

void WallpaperPage::RemoveBMPBtnClick()
{
    const int current = m_bmpLbx->currentRow();
    if (current < 0)
        return;
    m_list.Delete(current);
    // The rows are already one shorter than the items here. A selection signal during the removal
    // would make TakeMarks pair items with the wrong rows, so it is held off.
    m_showing = true;
    // takeItem gives up ownership of the item, so it has to be deleted here.
    delete m_bmpLbx->takeItem(current);
    m_showing = false;
    m_viewBtn->setEnabled(false);
    m_actBMPBtn->setEnabled(false);
    m_addBMPBtn->setEnabled(false);
}

void WallpaperPage::BMPLbxClick()
{
    EnableButtons(false, true, true, true);
    QListWidgetItem* current = m_bmpLbx->currentItem();
    // Field 2 is the one Activate passes to SetDeskWallpaper, so View and Activate work on the
    // same file. With no current item the name is emptied, and View then answers with its message.
    m_viewFileName = current ? GetField(current->text().toStdString(), "\t", 2) : std::string();
}

bool WallpaperPage::BMPLbxDragOver(QObject* source) const { return source == m_fileLBx; }

void WallpaperPage::BMPLbxDragDrop(QObject* source)
{
    // The drop only triggers Add: the file comes from the file list's own selection, not from the
    // drag's data.
    if (BMPLbxDragOver(source))
        AddBMPBtnClick();
}

void WallpaperPage::BMPLbxMouseDown(Qt::MouseButton button, QPoint point)
{
    if (button != Qt::LeftButton)
        return;
    // A press below the last row finds no item. At x = 20 the press still counts as on the box;
    // from 21 on, the mark is inverted a second time. Each inversion runs TakeMarks, so a tiled
    // row goes false, then true again, and ends as it was.
    QListWidgetItem* row = m_bmpLbx->itemAt(point);
    // The press has inverted the mark already; on the file name it is put back.
    if (row && point.x() > kCheckBoxWidth)
        row->setSelected(!row->isSelected());
}

void WallpaperPage::ActBMPBtnClick()
{
    // The current row is what gets activated, whatever is marked; its mark only decides whether it
    // is tiled.
    const int current = m_bmpLbx->currentRow();
    if (current < 0) {
        vcl::MessageDlg("You haven't selected a Wallpaper yet!", vcl::TMsgDlgType::mtInformation);
        return;
    }
    m_state.Settings.LastBMP = std::int16_t(current);
    const WallpaperRow& row = m_list.Rows()[std::size_t(current)];
    m_wallEdt->setText(QString::fromStdString(GetField(row.line, "\t", 1)));
    SetDeskWallpaper(GetField(row.line, "\t", 2), row.tiled);
}

void WallpaperPage::ViewBtnClick()
{
    // The file is looked for again at each press, since it may have gone since the click that
    // stored its name.
    if (m_viewFileName.empty() || !vcl::FileExists(m_viewFileName)) {
        vcl::MessageDlg("An image hasn''t been selected yet!", vcl::TMsgDlgType::mtInformation);
        return;
    }
    if (m_viewFrm)
        m_viewFrm->View(m_viewFileName, win::GetSystemMetrics(win::SM_CXSCREEN), win::GetSystemMetrics(win::SM_CYSCREEN));
}

void WallpaperPage::FileLBxClick()
{
    // The opposite of BMPLbxClick: a file can be added, while Remove and Activate need a pick list
    // row. View stays enabled for both, as both store their path in m_viewFileName.
    EnableButtons(true, false, true, false);
    m_viewFileName = m_fileLBx->FileName();
}
