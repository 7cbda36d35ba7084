/*
 * Builds the configuration dialog and carries edits between the program's state and its five
 * pages. FormCreate loads the lists at construction, while CreateControls makes the pages later,
 * so values read early wait in members until there is a control to show them. FormShow takes a
 * snapshot of the lists at each showing, the pages edit the lists in place, and FormClose either
 * saves or restores from that snapshot. One file pane on the left is shared: SetupOf(ActivePage())
 * gives its folder, mask, timer and captions, and the handlers pass its events to the page in
 * front.
 */
#include "config/TConfigDlg.h"

#include "config/ConfigSave.h"
#include "config/DialogControls.h"
#include "platform/dos/DosFolder.h"
#include "config/FileListBox.h"
#include "config/FilePane.h"
#include "config/GeneralSetupPage.h"
#include "config/LauncherPage.h"
#include "config/ProgmanGroups.h"
#include "config/SaverDescription.h"
#include "config/ScreenSaverPage.h"
#include "config/SoundsPage.h"
#include "config/TabbedNotebook.h"
#include "config/WallpaperPage.h"
#include "controls/TLbxTabs.h"
#include "core/GetField.h"
#include "core/ProgramState.h"
#include "platform/vcl/BitBtnGlyph.h"
#include "platform/vcl/GuardedConnect.h"
#include "platform/vcl/SysUtils.h"
#include "platform/vcl/TApplication.h"
#include "platform/vcl/TIniFile.h"
#include "platform/win/Help.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>

namespace {

constexpr const char* kHelpFile = "MORVANE.HLP";

// The panel owns the button as its Qt parent. Auto-default is off so that a button gaining the
// focus does not take the default role from OK.
QPushButton* MakeBottomButton(QWidget* panel, const char* caption, vcl::BitBtnKind kind, int left)
{
    auto* button = new QPushButton(vcl::BitBtnGlyph(kind), QString::fromUtf8(caption), panel);
    button->setGeometry(left, 3, 80, 25);
    button->setAutoDefault(false);
    return button;
}

} // namespace

// The client area is exactly filled by the parts CreateControls places: 275 + 294 = 569 across,
// and 309 + 30 = 339 down. FormCreate runs under Guard, so an exception while loading is dealt
// with there and skips the loading steps after it.
TConfigDlg::TConfigDlg(ProgramState& state)
    : vcl::TForm("TConfigDlg", vcl::TBorderStyle::bsDialog, vcl::kBiSystemMenu), m_state(state)
{
    SetCaption("Configuration");
    SetPosition(vcl::TPosition::poScreenCenter);
    SetClientSize(569, 339);
    ClientArea()->setFont(DialogFont());
    ClientArea()->setPalette(DialogPalette());
    SetHelpContext(SetupOf(DestPage::GeneralSetup).helpContext);
    vcl::Application().Guard([this] { FormCreate(); });
}

TConfigDlg::~TConfigDlg() = default;

// Builds the controls, fills them from what FormCreate read, and only then connects the signals.
// Pages keep references into m_state.Lists and pointers to the file pane's lists, so the pane has
// to exist before the pages that use it.
void TConfigDlg::CreateControls()
{
    // Three tabs to a row put the five pages in two rows, three and then two.
    m_destNbk = new TabbedNotebook(ClientArea(), 3);
    m_sourceNbk = new QStackedWidget(ClientArea());
    m_sourceNbk->setGeometry(0, 2, 277, 307);
    // Pages are made inside their notebook: moved in later, each would be told of the new font.
    auto* groupsPage = new QWidget(m_sourceNbk);
    m_filePane = new FilePane(m_sourceNbk);
    auto* bannerPage = new QWidget(m_sourceNbk);
    // The order of adding fixes the indexes 0, 1 and 2, which have to agree with the SourcePage
    // values cast to int when the left pane is switched.
    m_sourceNbk->addWidget(groupsPage);
    m_sourceNbk->addWidget(m_filePane);
    m_sourceNbk->addWidget(bannerPage);

    m_destNbk->setGeometry(275, 0, 294, 309);
    // The tabs carry no caption of their own: the reader calls them the dialog's pages.
    m_destNbk->setAccessibleName("Pages");
    // PageAt turns a tab's index back into a DestPage, so the tabs have to be added in the order
    // PageAt and the DestPage values expect.
    QWidget* launcherTab = m_destNbk->AddPage("Launcher");
    QWidget* soundsTab = m_destNbk->AddPage("System Sounds");
    QWidget* wallpaperTab = m_destNbk->AddPage("Wallpaper");
    QWidget* saversTab = m_destNbk->AddPage("Screen Savers");
    QWidget* generalTab = m_destNbk->AddPage("General Setup");
    m_launcherPage = new LauncherPage(groupsPage, launcherTab, m_state.Lists.Launch, m_ddeClient, m_state);
    m_soundsPage = new SoundsPage(soundsTab, m_state.Lists.Sounds, m_state, m_filePane->FileLBx());
    m_wallpaperPage = new WallpaperPage(wallpaperTab, m_state.Lists.Wallpapers, m_state, m_filePane->FileLBx());
    m_wallpaperPage->SetViewFrm(m_viewFrm);
    m_screenSaverPage = new ScreenSaverPage(saversTab, m_state.Lists.Savers, m_state, m_filePane->SSDescLbx());
    m_generalSetupPage = new GeneralSetupPage(bannerPage, generalTab, m_state.Settings);

    auto* bottomPanel = new QWidget(ClientArea());
    bottomPanel->setGeometry(0, 309, 569, 30);
    // The buttons are 80 wide and start 89 apart, which leaves gaps of 9; the last ends at 478 +
    // 80 = 558.
    m_okBtn = MakeBottomButton(bottomPanel, "OK", vcl::BitBtnKind::bkOK, 300);
    m_cancelBtn = MakeBottomButton(bottomPanel, "Cancel", vcl::BitBtnKind::bkCancel, 389);
    m_helpBtn = MakeBottomButton(bottomPanel, "Help", vcl::BitBtnKind::bkHelp, 478);
    m_okBtn->setDefault(true);
    SetCancelButton(m_cancelBtn);
    // Tab goes through the left pane, the notebook's tabs and page, then the buttons below.
    ChainTabOrder({m_sourceNbk, m_destNbk, bottomPanel});

    // The first showing opens on General Setup with the banner and the clock controls.
    m_destNbk->SetPageIndex(int(DestPage::GeneralSetup));
    // Set by hand because PageChanged is not connected yet, so DestNbkClick does not run for this
    // first page.
    m_sourceNbk->setCurrentIndex(int(SourcePage::Page3));
    m_okBtn->setFocus();

    // What the creation read, shown in the controls now that they exist.
    m_wallpaperPage->ShowCurrentWallpaper(m_currentWallpaper);
    m_screenSaverPage->ShowCurrentSaver(m_currentSaver);
    ShowLists();
    m_launcherPage->ShowCreationState(m_state.Settings.BtnSize, m_groups);
    m_generalSetupPage->SetClockControls(m_state.Settings);

    // Connected last, so that filling the controls above does not run the handlers, which would
    // write half-built values into the settings.
    vcl::GuardedConnect(m_destNbk, &TabbedNotebook::PageChanged, this, [this] { DestNbkClick(); });
    vcl::GuardedConnect(m_filePane, &FilePane::DirectoryChanged, this,
                        [this](const std::string& folder) { DirLBxChange(folder); });
    connect(m_filePane->TimerSpin(), &QSpinBox::valueChanged, this, [this] { TimerSpinChange(); });
    FileListBox* files = m_filePane->FileLBx();
    // Moving through the files with the keys selects them as a click does.
    vcl::GuardedConnect(files, &QListWidget::itemClicked, this, [this] { FileLBxClick(); });
    // One mouse click on a new file can raise both itemClicked and this signal, so FileLBxClick
    // has to bear running twice. An emptied selection is not passed on, since no file was chosen.
    vcl::GuardedConnect(files, &QListWidget::itemSelectionChanged, this, [this, files] {
        if (!files->selectedItems().isEmpty())
            FileLBxClick();
    });
    vcl::GuardedConnect(files, &QListWidget::currentRowChanged, this, [this] { FileLBxChange(); });
    vcl::GuardedConnect(files, &QListWidget::itemDoubleClicked, this, [this] { FileLBxDblClick(); });
    connect(m_okBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(m_cancelBtn, &QPushButton::clicked, this, [this] { SetModalResult(vcl::mrCancel); });
    vcl::GuardedConnect(m_helpBtn, &QPushButton::clicked, this, [this] { HelpBtnClick(); });
}

// Creation loads the program's lists anew and reads the groups; the controls that show them are
// made at the first showing, so that the bar is on the screen before any of them is built.
void TConfigDlg::FormCreate()
{
    // Assigned into the existing object, so its address stays the same; the pages made later bind
    // to its members. With no sound available, the sounds list keeps this empty state.
    m_state.Lists = ProgramLists();
    vcl::TIniFile settings(kSettingsFile);
    const vcl::TIniFile winIni("Win.ini");
    if (m_state.SoundAvailable)
        m_state.Lists.Sounds.Load(settings, winIni);
    m_currentWallpaper = winIni.ReadString("Desktop", "WallPaper", "");
    m_state.Lists.Wallpapers.Load(settings);
    m_currentSaver = GetSaverDescription(vcl::TIniFile("system.ini").ReadString("boot", "SCRNSAVE.EXE", ""));
    m_state.Lists.Savers.Load(settings, m_state.Settings);
    m_state.Lists.Launch.Load(settings);
    // Added after Load, so the first-run entries join a list that has already been read.
    if (m_state.FirstRun)
        m_state.Lists.Launch.AddFirstRunEntries(settings, m_state.WindowsDir, vcl::GetCurrentDir());
    m_groups = ProgmanGroups(m_ddeClient).Read();
    m_okPressed = false;
}

// Works before and after the page exists: the name is kept in either case, and CreateControls
// shows the kept one.
void TConfigDlg::ShowWallpaperName(const std::string& name)
{
    m_currentWallpaper = name;
    if (m_wallpaperPage)
        m_wallpaperPage->ShowCurrentWallpaper(name);
}

void TConfigDlg::ShowSaverName(const std::string& description)
{
    m_currentSaver = description;
    if (m_screenSaverPage)
        m_screenSaverPage->ShowCurrentSaver(description);
}

// Runs at each showing and uses the pages without null checks, so CreateControls has to have run.
// The dialog is reused, which is why the OK flag and the buttons of the last showing are reset
// here.
void TConfigDlg::FormShow()
{
    m_okPressed = false;
    for (QPushButton* button : {m_launcherPage->AddLnchBtn(), m_soundsPage->AddWavBtn(), m_wallpaperPage->AddBMPBtn(),
                                m_launcherPage->RemoveLnchBtn(), m_wallpaperPage->RemoveBMPBtn(),
                                m_soundsPage->RemoveWavBtn(), m_wallpaperPage->ViewBtn(), m_wallpaperPage->ActBMPBtn(),
                                m_screenSaverPage->AddSSBtn(), m_screenSaverPage->RemoveSSBtn(),
                                m_screenSaverPage->SSTestBtn(), m_screenSaverPage->SSSetupBtn(),
                                m_screenSaverPage->ActSSBtn()})
        button->setEnabled(false);
    // The page left in front at the last showing is still active. The directory and timer members
    // are followed only when UsesFilePane holds, because a null member pointer must not be
    // applied.
    const PageSetup& setup = SetupOf(ActivePage());
    if (setup.UsesFilePane()) {
        m_filePane->GoTo(m_state.Settings.*setup.directory, m_state.WindowsDir);
        m_filePane->TimerSpin()->setValue(m_state.Settings.*setup.timer);
    }
    if (!m_state.SoundAvailable) {
        m_soundsPage->ShowSoundUnavailable(m_state.NewerWindows);
        m_generalSetupPage->SndCkBx()->setEnabled(false);
    }
    m_wallpaperPage->ClearViewFileName();
    m_screenSaverPage->ClearSaverFileName();
    // The folder is read only while the description list is empty; a list already filled is kept
    // from one showing to the next.
    if (m_filePane->SSDescLbx()->count() == 0) {
        const std::string& folder = m_state.Settings.SSDir;
        m_screenSaverPage->FillDescriptions(folder, dos::DosFolder::Files(folder, SetupOf(DestPage::ScreenSavers).fileMask));
    }
    // What Cancel goes back to. It covers the lists alone: the pane's folder and interval are
    // written to Settings as they change.
    m_snapshot.Take(m_state.Lists);
    m_generalSetupPage->SetFromSettings(m_state.Settings);
}

// Before the notebook is made the answer is General Setup, the page the first showing opens on.
DestPage TConfigDlg::ActivePage() const
{
    return m_destNbk ? PageAt(m_destNbk->PageIndex()) : DestPage::GeneralSetup;
}

// Sets up the left pane for the page now in front. The notebook changes its index before it emits
// PageChanged, so ActivePage already names the new page here.
void TConfigDlg::DestNbkClick()
{
    const PageSetup& setup = SetupOf(ActivePage());
    m_sourceNbk->setCurrentIndex(int(setup.source));
    // The left pane serves the page on the right and is read by its caption.
    m_sourceNbk->setAccessibleName(m_destNbk->TabText(m_destNbk->PageIndex()));
    SetHelpContext(setup.helpContext);
    if (!setup.UsesFilePane())
        return;
    // The mask comes before GoTo, so that a folder change handled by DirLBxChange finds file names
    // filtered for this page.
    m_filePane->FileLBx()->SetMask(setup.fileMask);
    m_filePane->FileListLbl()->setText(setup.fileListCaption);
    // A stored directory that has gone since is no error: the pane opens on the Windows directory.
    m_filePane->GoTo(m_state.Settings.*setup.directory, m_state.WindowsDir);
    // A different value raises valueChanged and so TimerSpinChange, which writes to the new page's
    // own setting because that page is already active.
    m_filePane->TimerSpin()->setValue(m_state.Settings.*setup.timer);
    m_filePane->SpinLbl1()->setText(setup.spinLine1);
    m_filePane->SpinLbl2()->setText(setup.spinLine2);
    m_filePane->SSDescLbx()->setVisible(setup.showsDescriptions);
    // The descriptions lie over the file list: the covered list is out of reach of Tab and screen readers.
    m_filePane->FileLBx()->setVisible(!setup.showsDescriptions);
    m_filePane->FileLBx()->setAccessibleName(setup.fileListCaption);
    m_filePane->SSDescLbx()->setAccessibleName(setup.fileListCaption);
    m_filePane->TimerSpin()->setAccessibleName(QString(setup.spinLine1) + ' ' + setup.spinLine2);
}

// Stores the interval for the active page. When IntervalFromSpin alters the value, the spin box is
// set to the result, which raises valueChanged and runs this once more, nested; it ends when value
// and interval agree.
void TConfigDlg::TimerSpinChange()
{
    const PageSetup& setup = SetupOf(ActivePage());
    if (!setup.timer)
        return;
    QSpinBox* spin = m_filePane->TimerSpin();
    const std::int16_t interval = IntervalFromSpin(spin->value());
    m_state.Settings.*setup.timer = interval;
    if (spin->value() != interval)
        spin->setValue(interval);
}

// Keeps the folder for the active page, if that page has a directory setting, in the form CutText
// gives. The label drops text from the left, so the end of a long path stays visible, and the
// tooltip holds the whole path.
void TConfigDlg::DirLBxChange(const std::string& folder)
{
    const PageSetup& setup = SetupOf(ActivePage());
    if (setup.directory)
        m_state.Settings.*setup.directory = std::string(CutText(folder));
    QLabel* label = m_filePane->DirLbl();
    label->setText(label->fontMetrics().elidedText(QString::fromStdString(dos::DosFolder::Shown(folder)), Qt::ElideLeft,
                                                   label->width()));
    label->setToolTip(QString::fromStdString(folder));
    if (ActivePage() == DestPage::ScreenSavers)
        m_screenSaverPage->FillDescriptions(folder, m_filePane->FileLBx()->FileNames());
}

// Remove on the sounds page goes off whichever page is in front; then only System Sounds or
// Wallpaper gets the click.
void TConfigDlg::FileLBxClick()
{
    m_soundsPage->RemoveWavBtn()->setEnabled(false);
    if (ActivePage() == DestPage::SystemSounds)
        m_soundsPage->FileLBxClick();
    else if (ActivePage() == DestPage::Wallpaper)
        m_wallpaperPage->FileLBxClick();
}

void TConfigDlg::FileLBxChange()
{
    if (ActivePage() == DestPage::SystemSounds)
        m_soundsPage->FileLBxChange();
}

void TConfigDlg::FileLBxDblClick()
{
    if (ActivePage() == DestPage::SystemSounds)
        m_soundsPage->FileLBxDblClick();
    else if (ActivePage() == DestPage::Wallpaper)
        m_wallpaperPage->FileLBxDblClick();
}

// The viewer may come before or after the page: CreateControls hands over a stored one, and an
// existing page is told at once.
void TConfigDlg::SetViewFrm(TViewFrm* viewer)
{
    m_viewFrm = viewer;
    if (m_wallpaperPage)
        m_wallpaperPage->SetViewFrm(viewer);
}

// The flag is set before the modal result because FormClose reads it. Cancel leaves it false, so
// closing without OK puts the lists back.
void TConfigDlg::OKBtnClick()
{
    m_okPressed = true;
    SetModalResult(vcl::mrOk);
}

// Restore has to come before Release, which lets the snapshot go. Guard surrounds only the save,
// so Release still follows a failed write.
void TConfigDlg::FormClose()
{
    if (m_okPressed) {
        // A refused write shows the error box and leaves the rest of the save undone.
        vcl::Application().Guard(
            [this] { SaveConfiguration(m_state, m_launcherPage->ButtonSize(), m_generalSetupPage->Choice()); });
    } else {
        m_snapshot.Restore(m_state.Lists);
        ShowLists();
    }
    m_snapshot.Release();
}

// Needs all four list pages, so it may be called only once CreateControls has made them.
void TConfigDlg::ShowLists()
{
    m_launcherPage->ShowLaunchList();
    m_soundsPage->ShowOutline();
    m_wallpaperPage->ShowList();
    m_screenSaverPage->ShowList();
}

// The snapshot goes as well as the list, since it may hold launch records of its own. The page is
// checked because the dialog may never have been shown.
void TConfigDlg::ReleaseLaunchEntries()
{
    m_state.Lists.Launch.Clear();
    m_snapshot.Release();
    if (m_launcherPage)
        m_launcherPage->ShowLaunchList();
}

void TConfigDlg::HelpBtnClick() { OpenHelp(SetupOf(ActivePage()).helpContext); }

// Opens the context it is handed, whereas the Help button looks up the context of the active page.
void TConfigDlg::HelpRequested(int context) { OpenHelp(context); }

void TConfigDlg::OpenHelp(int context) { win::WinHelp(Handle(), kHelpFile, win::HELP_CONTEXT, win::DWORD(context)); }
