#pragma once
// The Launcher page: Program Manager's groups and items in the outline on the left (with
// Refresh), the launch list on the right with Add, Remove and the button size. The launch
// list it edits is the dialog's.
#include "config/ProgmanGroups.h"

#include <QObject>

#include <cstdint>
#include <string>
#include <vector>

class LaunchList;
class LaunchListBox;
class LaunchOutline;
class QPushButton;
class QSpinBox;
class QWidget;
struct ProgramState;

namespace vcl {
class TDdeClientConv;
}

class LauncherPage : public QObject {
    Q_OBJECT
public:
    static constexpr int kMinButtonSize = 18;
    static constexpr int kMaxButtonSize = 60;

    // The outline goes on the left notebook's page, the list and its buttons on the tab's page.
    // A change of the list or of the button size sets the state's LaunchListChanged.
    LauncherPage(QWidget* sourcePage, QWidget* destPage, LaunchList& list, vcl::TDdeClientConv& dde,
                 ProgramState& state);

    // What the dialog's creation read: the button size and Program Manager's groups (the launch
    // list itself is shown by ShowLaunchList).
    void ShowCreationState(std::int16_t buttonSize, const std::vector<ProgramGroup>& groups);

    void AddLnchBtnClick();
    void RemoveLnchBtnClick();
    void LaunchLBxClick();
    void LaunchOlnClick();
    void LaunchOlnDblClick();
    void RefreshBtnClick();
    void ButtonSizeSpnChange();
    bool LaunchLBxDragOver(QObject* source) const;
    void LaunchLBxDragDrop(QObject* source);

    // Shows the list's lines again after it was changed from outside (Cancel).
    void ShowLaunchList();

    std::int16_t ButtonSize() const;

    LaunchOutline* LaunchOln() const { return m_launchOln; }
    LaunchListBox* LaunchLBx() const { return m_launchLBx; }
    QPushButton* RefreshBtn() const { return m_refreshBtn; }
    QPushButton* AddLnchBtn() const { return m_addLnchBtn; }
    QPushButton* RemoveLnchBtn() const { return m_removeLnchBtn; }
    QSpinBox* ButtonSizeSpn() const { return m_buttonSizeSpn; }

private:
    LaunchList& m_list;
    vcl::TDdeClientConv& m_dde;
    ProgramState& m_state;
    LaunchOutline* m_launchOln;
    LaunchListBox* m_launchLBx;
    QPushButton* m_refreshBtn;
    QPushButton* m_addLnchBtn;
    QPushButton* m_removeLnchBtn;
    QSpinBox* m_buttonSizeSpn;
    bool m_itemSelected = false;
};
