#pragma once
// The Screen Savers page: the current screen saver's description and the screen-saver list,
// with Add, Remove, Select, Test and Setup. The list shows and edits the dialog's screen-saver
// rows; savers are added from the file pane's description list, which it fills.
#include <QObject>

#include <string>
#include <vector>

class QLineEdit;
class QPushButton;
class QWidget;
class ScreenSaverList;
class TLbxTabs;
struct ProgramState;

class ScreenSaverPage : public QObject {
    Q_OBJECT
public:
    ScreenSaverPage(QWidget* destPage, ScreenSaverList& list, ProgramState& state, TLbxTabs* ssDescLbx);

    // Shows the rows again after they changed.
    void ShowList();
    void ShowCurrentSaver(const std::string& description);
    // The description list from the savers among the folder's files, in their order.
    void FillDescriptions(const std::string& folder, const std::vector<std::string>& names);

    void SSDescLbxClick();
    void AddSSBtnClick();
    void SSDescLbxDblClick() { AddSSBtnClick(); }
    bool SSLBxDragOver(QObject* source) const;
    void SSLBxDragDrop(QObject* source);
    void RemoveSSBtnClick();
    void SSLBxClick();
    void ActSSBtnClick();
    void SSTestBtnClick();
    void SSSetupBtnClick();

    const std::string& SaverFileName() const { return m_saverFileName; }
    void ClearSaverFileName() { m_saverFileName.clear(); }

    QLineEdit* SSEdt() const { return m_ssEdt; }
    TLbxTabs* SSLbx() const { return m_ssLbx; }
    TLbxTabs* SSDescLbx() const { return m_ssDescLbx; }
    QPushButton* AddSSBtn() const { return m_addSSBtn; }
    QPushButton* RemoveSSBtn() const { return m_removeSSBtn; }
    QPushButton* ActSSBtn() const { return m_actSSBtn; }
    QPushButton* SSTestBtn() const { return m_ssTestBtn; }
    QPushButton* SSSetupBtn() const { return m_ssSetupBtn; }

protected:
    // Drags over and drops on the list's viewport, answered by SSLBxDragOver and SSLBxDragDrop;
    // over the description list, the drag is shown as one and a drop ignored.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void EnableButtons(bool add, bool remove, bool test, bool setup, bool select);
    // Shows the row's description and makes its file the system's screen saver.
    void ApplyRow(const std::string& line);
    // Runs SaverFileName with the switch; "Could not execute " and `shown` when it fails.
    void RunSaver(const char* option, const std::string& shown);

    ScreenSaverList& m_list;
    ProgramState& m_state;
    std::string m_saverFileName;
    QLineEdit* m_ssEdt;
    TLbxTabs* m_ssLbx;
    TLbxTabs* m_ssDescLbx;
    QPushButton* m_addSSBtn;
    QPushButton* m_removeSSBtn;
    QPushButton* m_actSSBtn;
    QPushButton* m_ssTestBtn;
    QPushButton* m_ssSetupBtn;
};
