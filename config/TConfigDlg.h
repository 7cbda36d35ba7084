#pragma once
// The configuration dialog: the tabbed notebook of the five pages on the right, the untabbed
// source notebook on the left, and OK, Cancel and Help at the bottom. It is made once at start
// and only shown and hidden afterwards; it loads the program's lists at its creation, shows and
// edits them, writes them at OK and puts them back at Cancel.
#include "config/ListSnapshot.h"
#include "config/PageTable.h"
#include "config/ProgmanGroups.h"
#include "platform/vcl/TDdeClientConv.h"
#include "platform/vcl/TForm.h"

#include <memory>
#include <string>
#include <vector>

class FilePane;
struct ProgramState;
class GeneralSetupPage;
class LauncherPage;
class QPushButton;
class QStackedWidget;
class ScreenSaverPage;
class SoundsPage;
class TabbedNotebook;
class TViewFrm;
class WallpaperPage;

class TConfigDlg : public vcl::TForm {
    Q_OBJECT
public:
    // Creating the dialog loads the lists from the settings file and reads Program Manager's groups;
    // its controls are made when it is first shown. The state is the program's, which OK updates.
    explicit TConfigDlg(ProgramState& state);
    ~TConfigDlg() override;

    // Lets go of the launch list's records, as the bar does when it closes.
    void ReleaseLaunchEntries();
    // The image viewer the Wallpaper page's View shows pictures in.
    void SetViewFrm(TViewFrm* viewer);
    // The name of the wallpaper just set, shown in WallEdt now or when the page is made.
    void ShowWallpaperName(const std::string& name);
    // The description of the screen saver just set, shown in SSEdt now or when the page is made.
    void ShowSaverName(const std::string& description);

    DestPage ActivePage() const;

    // Event handlers.
    void DestNbkClick();
    void TimerSpinChange();
    void DirLBxChange(const std::string& folder);
    void FileLBxClick();
    // The file list's current file changed.
    void FileLBxChange();
    void FileLBxDblClick();
    void OKBtnClick();
    void HelpBtnClick();

    // The controls, made at the first showing or at the first call of one of these.
    TabbedNotebook* DestNbk() { ControlsNeeded(); return m_destNbk; }
    QStackedWidget* SourceNbk() { ControlsNeeded(); return m_sourceNbk; }
    QPushButton* OKBtn() { ControlsNeeded(); return m_okBtn; }
    QPushButton* CancelBtn() { ControlsNeeded(); return m_cancelBtn; }
    QPushButton* HelpBtn() { ControlsNeeded(); return m_helpBtn; }
    FilePane* Files() { ControlsNeeded(); return m_filePane; }
    LauncherPage* Launcher() { ControlsNeeded(); return m_launcherPage; }
    GeneralSetupPage* GeneralSetup() { ControlsNeeded(); return m_generalSetupPage; }
    SoundsPage* Sounds() { ControlsNeeded(); return m_soundsPage; }
    WallpaperPage* Wallpapers() { ControlsNeeded(); return m_wallpaperPage; }
    ScreenSaverPage* ScreenSavers() { ControlsNeeded(); return m_screenSaverPage; }

protected:
    void CreateControls() override;
    void FormShow() override;
    void FormClose() override;
    void HelpRequested(int context) override;

private:
    void FormCreate();
    // The lists' controls after the lists changed underneath them.
    void ShowLists();
    void OpenHelp(int context);

    ProgramState& m_state;
    ListSnapshot m_snapshot;
    vcl::TDdeClientConv m_ddeClient;
    // Read at creation for controls that do not exist yet.
    std::string m_currentWallpaper;
    std::string m_currentSaver;
    std::vector<ProgramGroup> m_groups;
    TViewFrm* m_viewFrm = nullptr;
    TabbedNotebook* m_destNbk = nullptr;
    QStackedWidget* m_sourceNbk = nullptr;
    FilePane* m_filePane = nullptr;
    LauncherPage* m_launcherPage = nullptr;
    GeneralSetupPage* m_generalSetupPage = nullptr;
    SoundsPage* m_soundsPage = nullptr;
    WallpaperPage* m_wallpaperPage = nullptr;
    ScreenSaverPage* m_screenSaverPage = nullptr;
    QPushButton* m_okBtn = nullptr;
    QPushButton* m_cancelBtn = nullptr;
    QPushButton* m_helpBtn = nullptr;
    bool m_okPressed = false;
};
