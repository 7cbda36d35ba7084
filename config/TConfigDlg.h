#pragma once
// The configuration dialog: the tabbed notebook of the five pages on the right, the untabbed
// source notebook on the left, and OK, Cancel and Help at the bottom. It is made once at start
// and only shown and hidden afterwards, so its lists are the program's lists: the bar's buttons
// and the changers read them.
#include "config/ConfigLists.h"
#include "config/ListSnapshot.h"
#include "config/PageTable.h"
#include "platform/vcl/TDdeClientConv.h"
#include "platform/vcl/TForm.h"

#include <memory>
#include <string>

class FilePane;
class GeneralSetupPage;
class LauncherPage;
class QPushButton;
class QStackedWidget;
class ScreenSaverPage;
class SoundsPage;
class TabbedNotebook;
class WallpaperPage;

class TConfigDlg : public vcl::TForm {
    Q_OBJECT
public:
    // Creating the dialog loads the lists from the settings file and reads Program Manager's groups.
    TConfigDlg();
    ~TConfigDlg() override;

    // What the bar and its timer use.
    int WallpaperCount() const { return m_lists.wallpapers.Count(); }
    int ScreenSaverCount() const { return m_lists.savers.Count(); }
    int LaunchCount() const { return m_lists.launch.Count(); }
    // Launch entry i's record, shared with whoever holds it; null out of range.
    std::shared_ptr<TGroupItem> LaunchEntry(int index) const;
    // Lets go of the launch list's records, as the bar does when it closes.
    void ReleaseLaunchEntries();
    const ConfigLists& Lists() const { return m_lists; }

    DestPage ActivePage() const;
    bool OkPressed() const { return m_okPressed; }
    bool SnapshotHeld() const { return m_snapshot.Held(); }

    // Event handlers.
    void DestNbkClick();
    void TimerSpinChange();
    void DirLBxChange(const std::string& folder);
    void OKBtnClick();
    void HelpBtnClick();

    TabbedNotebook* DestNbk() const { return m_destNbk; }
    QStackedWidget* SourceNbk() const { return m_sourceNbk; }
    QPushButton* OKBtn() const { return m_okBtn; }
    QPushButton* CancelBtn() const { return m_cancelBtn; }
    QPushButton* HelpBtn() const { return m_helpBtn; }
    FilePane* Files() const { return m_filePane; }
    LauncherPage* Launcher() const { return m_launcherPage; }
    GeneralSetupPage* GeneralSetup() const { return m_generalSetupPage; }
    SoundsPage* Sounds() const { return m_soundsPage; }
    WallpaperPage* Wallpapers() const { return m_wallpaperPage; }
    ScreenSaverPage* ScreenSavers() const { return m_screenSaverPage; }
    vcl::TDdeClientConv& DdeClient() { return m_ddeClient; }

protected:
    void showEvent(QShowEvent* event) override;
    void FormClose() override;
    void HelpRequested(int context) override;

private:
    void FormCreate();
    void FormShow();
    // The lists' controls after the lists changed underneath them.
    void ShowLists();
    void OpenHelp(int context);

    ConfigLists m_lists;
    ListSnapshot m_snapshot;
    vcl::TDdeClientConv m_ddeClient;
    TabbedNotebook* m_destNbk;
    QStackedWidget* m_sourceNbk;
    FilePane* m_filePane;
    LauncherPage* m_launcherPage;
    GeneralSetupPage* m_generalSetupPage;
    SoundsPage* m_soundsPage;
    WallpaperPage* m_wallpaperPage;
    ScreenSaverPage* m_screenSaverPage;
    QPushButton* m_okBtn;
    QPushButton* m_cancelBtn;
    QPushButton* m_helpBtn;
    bool m_okPressed = false;
};
