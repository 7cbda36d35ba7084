#pragma once
// The launcher bar: the program's main window with the clock panel, the launch buttons, the
// 250 ms timer that drives the clock and hands over to the three changers, and its system-menu
// commands.
#include "core/StoredLists.h"
#include "launcher/ClockText.h"
#include "launcher/RunnerPreparation.h"
#include "launcher/ScreenSaverChanger.h"
#include "launcher/SoundChanger.h"
#include "launcher/WallpaperChanger.h"
#include "platform/vcl/TForm.h"

#include <QSize>
#include <QTimer>

#include <array>
#include <cstdint>
#include <memory>

class TClockPanel;
class TGroupItem;
class TLaunchButton;
class TAboutBox;
class TConfigDlg;
struct ProgramState;

class TLaunchFrm : public vcl::TForm {
    Q_OBJECT
public:
    static constexpr win::UINT kConfigurationId = 101;
    static constexpr win::UINT kAboutId = 103;
    static constexpr win::UINT kAlwaysOnTopId = 104;
    static constexpr win::UINT kHelpId = 105;

    // Creating the bar runs its set-up into the program's state: settings, system menu, hooks,
    // time bases, pick table.
    explicit TLaunchFrm(ProgramState& state);
    ~TLaunchFrm() override;

    // The other windows, made after the bar; the bar uses them only once they exist.
    void SetAboutBox(TAboutBox* aboutBox) { m_aboutBox = aboutBox; }
    void SetConfigDlg(TConfigDlg* configDlg) { m_configDlg = configDlg; }

    void SaveBarState();
    void Timer1Timer();
    void BuildLaunchButtons();
    void BtnClick(QObject* sender);
    // The clock panel's mouse-up: the left button starts the screen saver, the right one
    // changes the wallpaper, each when its setting allows it.
    void ClockPnlMouseUp(Qt::MouseButton button);

    TClockPanel* ClockPnl() const { return m_clockPnl; }
    QTimer& Timer1() { return m_timer1; }
    TLaunchButton* LaunchButton(int slot) const { return m_launchButtons[std::size_t(slot)]; }

protected:
    void WMSysCommand(win::UINT id) override;
    void FormCloseQuery(bool& canClose) override;
    void FormClose() override;
    void FormShow() override;
    // Shown, the bar's window is mapped before its client area shows; see the source.
    void setVisible(bool visible) override;
    // F1 anywhere on the bar opens the bar's topic, as the system menu's Help does.
    void HelpRequested(int context) override;

private:
    void FormCreate();
    // The client area's size, with the clock panel as high as it.
    void SetBarClientSize(int width, int height);
    int LeastClientWidth() const;
    void ApplyClockColor();
    void SetAlwaysOnTop(bool onTop);
    void InstallMouseHook();
    void Configure();

    ProgramState& m_state;
    TClockPanel* m_clockPnl = nullptr;
    // The client size the settings or the buttons give, which SaveBarState writes.
    QSize m_layoutSize;
    // The close query's save failed: the close's second save fails alike, and says so no more.
    bool m_closeSaveFailed = false;
    std::array<TLaunchButton*, kMaxLaunchEntries> m_launchButtons{};
    std::array<std::shared_ptr<TGroupItem>, kMaxLaunchEntries> m_launchEntries{};
    QTimer m_timer1;
    ClockText m_clockText;
    TAboutBox* m_aboutBox = nullptr;
    TConfigDlg* m_configDlg = nullptr;
    SoundChanger m_soundChanger;
    WallpaperChanger m_wallpaperChanger;
    ScreenSaverChanger m_screenSaverChanger;
    RunnerPreparation m_runnerPreparation;
};
