#include "config/LauncherPage.h"

#include "config/DialogControls.h"
#include "core/LaunchList.h"
#include "config/LaunchListBox.h"
#include "config/LaunchOutline.h"
#include "config/ProgmanGroups.h"
#include "config/RecessedLabel.h"
#include "core/HelpContexts.h"
#include "core/ProgramState.h"
#include "core/StoredLists.h"
#include "platform/vcl/GuardedConnect.h"
#include "platform/vcl/MessageDlg.h"
#include "platform/vcl/TForm.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

LauncherPage::LauncherPage(QWidget* sourcePage, QWidget* destPage, LaunchList& list, vcl::TDdeClientConv& dde,
                           ProgramState& state)
    : QObject(destPage), m_list(list), m_dde(dde), m_state(state)
{
    RecessedLabel* groupsLbl = MakeCaption(sourcePage, "Groups/Applications", QRect(8, 4, 261, 16));
    m_launchOln = new LaunchOutline(sourcePage);
    m_launchOln->setAccessibleName(groupsLbl->text());
    m_launchOln->setGeometry(8, 22, 261, 246);
    m_refreshBtn = MakeButton(sourcePage, "Refresh", QRect(8, 274, 75, 25), "Refresh Groups/Application window");

    RecessedLabel* selectedLbl = MakeCaption(destPage, "Selected Applications for Launcher", QRect(8, 6, 274, 16));
    m_launchLBx = new LaunchListBox(
        destPage, [this](QObject* source) { return LaunchLBxDragOver(source); },
        [this](QObject* source) { LaunchLBxDragDrop(source); });
    m_launchLBx->setAccessibleName(selectedLbl->text());
    m_launchLBx->setGeometry(8, 24, 180, 232);
    m_addLnchBtn = MakeButton(destPage, "&Add >>", QRect(196, 24, 86, 25), "Add Application as Launch Button");
    m_removeLnchBtn = MakeButton(destPage, "&Remove", QRect(196, 56, 86, 25), "Remove Launch Button");
    QLabel* sizeLbl = MakeLabel(destPage, "Button Size:", QRect(196, 212, 86, 16));
    m_buttonSizeSpn = new QSpinBox(destPage);
    sizeLbl->setBuddy(m_buttonSizeSpn);
    m_buttonSizeSpn->setGeometry(196, 232, 60, 22);
    m_buttonSizeSpn->setRange(kMinButtonSize, kMaxButtonSize);
    m_buttonSizeSpn->setValue(kDefaultButtonSize);

    vcl::TForm::SetControlHelpContext(m_launchOln, kHelpLaunchOutline);
    vcl::TForm::SetControlHelpContext(m_launchLBx, kHelpLaunchList);
    vcl::TForm::SetControlHelpContext(m_addLnchBtn, kHelpAddRemoveLaunch);
    vcl::TForm::SetControlHelpContext(m_removeLnchBtn, kHelpAddRemoveLaunch);

    vcl::GuardedConnect(m_addLnchBtn, &QPushButton::clicked, this, [this] { AddLnchBtnClick(); });
    vcl::GuardedConnect(m_removeLnchBtn, &QPushButton::clicked, this, [this] { RemoveLnchBtnClick(); });
    vcl::GuardedConnect(m_refreshBtn, &QPushButton::clicked, this, [this] { RefreshBtnClick(); });
    vcl::GuardedConnect(m_launchLBx, &QListWidget::itemClicked, this, [this] { LaunchLBxClick(); });
    // Moving the selection with the keys selects a line as a click does; emptying the list selects none.
    vcl::GuardedConnect(m_launchLBx, &QListWidget::itemSelectionChanged, this, [this] {
        if (!m_launchLBx->selectedItems().isEmpty())
            LaunchLBxClick();
    });
    // Taken at the press, as the outline selects there: a drag may start before any release.
    vcl::GuardedConnect(m_launchOln, &QTreeWidget::itemPressed, this, [this] { LaunchOlnClick(); });
    // Moving through the outline with the keys selects as a click does.
    vcl::GuardedConnect(m_launchOln, &QTreeWidget::currentItemChanged, this, [this] { LaunchOlnClick(); });
    vcl::GuardedConnect(m_launchOln, &QTreeWidget::itemDoubleClicked, this, [this] { LaunchOlnDblClick(); });
    connect(m_buttonSizeSpn, &QSpinBox::valueChanged, this, [this] { ButtonSizeSpnChange(); });
}

void LauncherPage::ShowCreationState(std::int16_t buttonSize, const std::vector<ProgramGroup>& groups)
{
    // The stored size is no change of the user's.
    const QSignalBlocker quiet(m_buttonSizeSpn);
    // The spin box pulls a stored size outside its range to the nearest limit.
    m_buttonSizeSpn->setValue(buttonSize);
    m_launchOln->Fill(groups);
}

// An unanswered exchange leaves the outline empty.
void LauncherPage::RefreshBtnClick() { m_launchOln->Fill(ProgmanGroups(m_dde).Read()); }

// Works from the outline's selection, whichever way it was called. Each early return leaves the
// list, the flag and the selection as they were, so the user can try again.
void LauncherPage::AddLnchBtnClick()
{
    // A Refresh may have taken the selected node away; that is no selection either.
    if (!m_itemSelected || !m_launchOln->ItemIsSelected()) {
        vcl::MessageDlg("You haven't made a selection yet!", vcl::TMsgDlgType::mtInformation);
        return;
    }
    const std::string title = m_launchOln->SelectedTitle().toStdString();
    // Group and title together identify the item, and its line is fetched from Program Manager
    // only now; the outline holds just names.
    const auto line = ProgmanGroups(m_dde).ItemLine(m_launchOln->SelectedGroup().toStdString(), title);
    if (!line)
        return;
    // LaunchList::Load reads only kMaxLaunchEntries keys, so an entry beyond them would be saved
    // but not read back.
    if (m_list.Count() >= kMaxLaunchEntries) {
        vcl::MessageDlg("You cannot have more than " + std::to_string(kMaxLaunchEntries) + " selections!",
                        vcl::TMsgDlgType::mtInformation);
        return;
    }
    // The line takes the title shown in the outline, while entries loaded from the ini file take
    // the record's own Title.
    m_list.Append({title, std::make_shared<TGroupItem>(*line)});
    ShowLaunchList();
    m_state.LaunchListChanged = true;
    // The node stays selected in the outline, but adding it again takes a new press on it or a
    // move to another item.
    m_itemSelected = false;
    m_addLnchBtn->setEnabled(false);
}

void LauncherPage::RemoveLnchBtnClick()
{
    // A row can be current without being selected; only a selected one is removed.
    const int selected = m_launchLBx->currentRow();
    if (selected < 0 || !m_launchLBx->currentItem()->isSelected())
        return;
    // The record stays alive while a snapshot or a button still holds it.
    m_list.Delete(selected);
    // Refilling the box drops its selection, so Remove is disabled until a row is clicked again.
    ShowLaunchList();
    m_removeLnchBtn->setEnabled(false);
    m_state.LaunchListChanged = true;
}

void LauncherPage::LaunchLBxClick()
{
    m_removeLnchBtn->setEnabled(true);
    m_addLnchBtn->setEnabled(false);
}

void LauncherPage::LaunchOlnClick()
{
    // Add is enabled for an item but not for a group; Remove goes off because the outline is now
    // the list in use.
    m_itemSelected = m_launchOln->ItemIsSelected();
    m_addLnchBtn->setEnabled(m_itemSelected);
    m_removeLnchBtn->setEnabled(false);
}

void LauncherPage::LaunchOlnDblClick()
{
    // A double-click on a group must not bring up the message about a missing selection.
    if (m_launchOln->ItemIsSelected())
        AddLnchBtnClick();
}

void LauncherPage::ButtonSizeSpnChange() { m_state.LaunchListChanged = true; }

bool LauncherPage::LaunchLBxDragOver(QObject* source) const
{
    // Only this page's own outline is accepted, compared by pointer, and only while an item is
    // selected in it.
    return source == m_launchOln && m_launchOln->ItemIsSelected();
}

void LauncherPage::LaunchLBxDragDrop(QObject* source)
{
    if (LaunchLBxDragOver(source))
        AddLnchBtnClick();
}

void LauncherPage::ShowLaunchList()
{
    QStringList titles;
    for (const LaunchLine& line : m_list.Rows())
        titles << QString::fromStdString(line.title);
    m_launchLBx->ShowTitles(titles);
}

// The value lies between kMinButtonSize and kMaxButtonSize, the range set at construction.
std::int16_t LauncherPage::ButtonSize() const { return std::int16_t(m_buttonSizeSpn->value()); }
