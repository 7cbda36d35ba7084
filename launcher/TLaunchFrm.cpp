#include "launcher/TLaunchFrm.h"

#include "config/TConfigDlg.h"
#include "hooklib/Kestrix.h"
#include "core/GetField.h"
#include "core/HelpContexts.h"
#include "core/ProgramState.h"
#include "core/StoredLists.h"
#include "core/TimeOfDay.h"
#include "core/TGroupItem.h"
#include "launcher/ButtonGlyph.h"
#include "launcher/TAboutBox.h"
#include "launcher/TLaunchButton.h"
#include "launcher/TClockPanel.h"
#include "platform/vcl/FormFramePainter.h"
#include "platform/vcl/GuardedConnect.h"
#include "platform/vcl/MessageDlg.h"
#include "platform/vcl/TApplication.h"
#include "platform/vcl/IniSave.h"
#include "platform/vcl/TIniFile.h"
#include "platform/win/Help.h"
#include "platform/win/Kernel.h"
#include "platform/win/Menu.h"
#include "platform/win/Profile.h"
#include "platform/win/Shell.h"
#include "platform/win/System.h"
#include "platform/win/Window.h"
#include "platform/win/WindowRegistry.h"

#include <QFontMetrics>

#include <algorithm>

namespace {

constexpr int kClockWidth = 40;
// Room left and right of the caption's text, so it shows whole and centred.
constexpr int kCaptionAir = 3;
constexpr int kRunnerLookDelay = 2000;
// Buttons start one pixel before the clock panel's right edge.
constexpr int kClockOffset = 39;

// The time separator of the international settings, as the run-time library reads it.
char TimeSeparator()
{
    char separator[4] = {};
    win::GetPrivateProfileString("intl", "sTime", ":", separator, sizeof separator, "win.ini");
    // Only the first character counts, and an empty entry falls back to a colon.
    return separator[0] ? separator[0] : ':';
}

} // namespace

TLaunchFrm::TLaunchFrm(ProgramState& state)
    : vcl::TForm("TLaunchFrm", vcl::TBorderStyle::bsSingle, vcl::kBiSystemMenu | vcl::kBiMinimize),
      m_state(state),
      m_clockText(TimeSeparator()),
      m_soundChanger(state, state.Lists.Sounds),
      m_wallpaperChanger(state, state.Lists.Wallpapers,
                         [this](const std::string& name) {
                             if (m_configDlg)
                                 m_configDlg->ShowWallpaperName(name);
                         }),
      m_screenSaverChanger(state, state.Lists.Savers, [this](const std::string& description) {
          if (m_configDlg)
              m_configDlg->ShowSaverName(description);
      }),
      m_runnerPreparation(state)
{
    SetCaption("Tessaly");
    SetHelpContext(kHelpLauncherBar);
    m_clockPnl = new TClockPanel(ClientArea());
    vcl::GuardedConnect(m_clockPnl, &TClockPanel::MouseUp, this, [this](Qt::MouseButton button) { ClockPnlMouseUp(button); });
    m_timer1.setInterval(250);
    vcl::GuardedConnect(&m_timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    vcl::Application().Guard([this] { FormCreate(); });
    m_timer1.start();
    // Well after the bar's start, which the look for savers and the preparation never delay.
    QTimer::singleShot(kRunnerLookDelay, this, [this] { vcl::Application().Guard([this] { m_runnerPreparation.Start(); }); });
}

TLaunchFrm::~TLaunchFrm() = default;

void TLaunchFrm::FormCreate()
{
    char windowsDir[256];
    win::GetWindowsDirectory(windowsDir, 255);
    m_state.WindowsDir = windowsDir;
    m_state.FirstRun = IsFirstRun(m_state.WindowsDir);

    m_state.Settings = WindowSettings::Read(m_state.WindowsDir);
    Move(m_state.Settings.Left, m_state.Settings.Top);
    SetBarClientSize(m_state.Settings.Width, m_state.Settings.Height);

    const win::HMENU menu = win::GetSystemMenu(Handle(), win::FALSE);
    win::AppendMenu(menu, win::MF_SEPARATOR, 0, nullptr);
    win::AppendMenu(menu, win::MF_STRING, kConfigurationId, "Configuration...");
    if (m_state.Settings.AlwaysOnTop) {
        win::SetWindowPos(Handle(), win::HWND_TOPMOST, 0, 0, 0, 0, win::SWP_NOMOVE | win::SWP_NOSIZE);
        win::AppendMenu(menu, win::MF_STRING | win::MF_CHECKED, kAlwaysOnTopId, "Always on &Top");
    } else {
        win::AppendMenu(menu, win::MF_STRING, kAlwaysOnTopId, "Always on &Top");
        // The item carries its tick, off for now, from the start.
        win::CheckMenuItem(menu, kAlwaysOnTopId, win::MF_BYCOMMAND | win::MF_UNCHECKED);
    }
    win::AppendMenu(menu, win::MF_SEPARATOR, 0, nullptr);
    win::AppendMenu(menu, win::MF_STRING, kHelpId, "Help");
    win::AppendMenu(menu, win::MF_SEPARATOR, 0, nullptr);
    win::AppendMenu(menu, win::MF_STRING, kAboutId, "About...");

    m_state.SaverHasRun = false;
    if (!m_state.Settings.ClockEnab)
        m_clockPnl->hide();
    ApplyClockColor();

    const win::DWORD version = win::GetVersion();
    const int major = int(version & 0xFF);
    const int minor = int((version >> 8) & 0xFF);
    m_state.NewerWindows = major * 100 + minor > 394;
    m_state.SoundAvailable = win::waveOutGetNumDevs() > 0 && !m_state.NewerWindows;

    InstallMouseHook();
    if (m_state.SoundAvailable && m_state.Settings.SndChange)
        INSTALLSOUNDHOOK(1);

    const double fraction = TimeOfDay();
    m_state.SoundTimeBase = fraction * 86400.0;
    m_state.WallpaperTimeBase = fraction * 1440.0;

    m_state.Picks.InitPickTable();
}

void TLaunchFrm::InstallMouseHook()
{
    INSTALLMOUSEHOOK(1, std::int16_t(win::GetSystemMetrics(win::SM_CXSCREEN)),
                     std::int16_t(win::GetSystemMetrics(win::SM_CYSCREEN)), std::uint16_t(m_state.Settings.HookType));
}

void TLaunchFrm::ApplyClockColor()
{
    // A setting that yields no colour leaves the panel with the one it already has.
    if (const auto color = ClockText::Color(m_state.Settings.ClockColor))
        m_clockPnl->SetTextColor(*color);
}

void TLaunchFrm::SetBarClientSize(int width, int height)
{
    m_layoutSize = QSize(width, height);
    // Never narrower than the whole caption and the clock need (the first start's 36 x 36 is
    // narrower than both); the size saved stays the layout's.
    SetClientSize(std::max(width, LeastClientWidth()), height);
    m_clockPnl->setGeometry(0, 0, kClockWidth, ClientHeight());
}

int TLaunchFrm::LeastClientWidth() const
{
    const QFontMetrics metrics(vcl::FormFramePainter::CaptionFont());
    const int text = metrics.horizontalAdvance(QString::fromStdString(Caption()));
    // The text between the control-menu box and the minimise box, each with its separator line.
    const int caption = text + 2 * kCaptionAir + 2 * (vcl::FormFrame::kButtonSize + 1);
    return std::max(caption, m_state.Settings.ClockEnab ? kClockWidth : 0);
}

void TLaunchFrm::FormShow() { BuildLaunchButtons(); }

void TLaunchFrm::setVisible(bool visible)
{
    if (!visible || isVisible()) {
        TForm::setVisible(visible);
        return;
    }
    // Showing a control tells Qt's accessibility layer, and its first word starts the layer's
    // bus bridge (a blocking bus call and an X round trip). The client area with the clock and
    // the launch buttons therefore shows once the window is mapped, as a bare window's contents
    // would; nothing is painted before the event loop runs, so the bar looks the same.
    ClientArea()->hide();
    TForm::setVisible(true);
    ClientArea()->show();
}

void TLaunchFrm::BuildLaunchButtons()
{
    if (m_state.LaunchListChanged)
        for (TLaunchButton* button : m_launchButtons)
            if (button)
                button->hide();
    const int count = std::min(m_state.Lists.Launch.Count(), kMaxLaunchEntries);
    for (int i = 0; i < count; ++i)
        m_launchEntries[std::size_t(i)] = m_state.Lists.Launch.Item(i);

    const int size = m_state.Settings.BtnSize;
    const int clock = m_state.Settings.ClockEnab ? kClockOffset : 0;
    for (int i = 0; i < count; ++i) {
        const TGroupItem& entry = *m_launchEntries[std::size_t(i)];
        std::optional<QImage> glyph;
        // A picture that cannot be made leaves the button without one; the build goes on.
        try {
            glyph = MakeButtonGlyph(win::GetCurrentInstance(), entry.IconPath, entry.IconIndex, std::int16_t(size - 3),
                                    win::GetSysColor(win::COLOR_BTNFACE));
        } catch (const std::exception&) {
        }
        TLaunchButton*& button = m_launchButtons[std::size_t(i)];
        if (!button) {
            button = new TLaunchButton(i, ClientArea());
            vcl::GuardedConnect(button, &QPushButton::clicked, this, [this, button] { BtnClick(button); });
        }
        button->SetGlyph(glyph ? *glyph : QImage());
        button->setText(QString());
        button->SetTitle(QString::fromStdString(entry.Title));
        button->setGeometry(i * size + clock, 0, size, size);
        button->show();
        SetBarClientSize((i + 1) * size + clock, size);
    }
}

void TLaunchFrm::BtnClick(QObject* sender)
{
    const auto* button = qobject_cast<TLaunchButton*>(sender);
    // Only a button still held in the slot array is accepted, which also guarantees that its slot
    // number is a valid index for the entries.
    if (!button || std::find(m_launchButtons.begin(), m_launchButtons.end(), button) == m_launchButtons.end())
        return;
    const std::shared_ptr<TGroupItem>& entry = m_launchEntries[std::size_t(button->Slot())];
    if (!entry)
        return;
    const std::string program = GetField(entry->CommandLine, " ", 1);
    const std::string parameters = GetField(entry->CommandLine, " ", 2);
    const win::HINSTANCE result = win::ShellExecute(Handle(), "Open", program.c_str(), parameters.c_str(),
                                                    entry->Directory.c_str(), win::SW_SHOWNORMAL);
    if (result < 32)
        vcl::MessageDlg("Could not execute " + program, vcl::TMsgDlgType::mtError);
}

void TLaunchFrm::WMSysCommand(win::UINT id)
{
    // The default handling runs first for every command, so the window's standard ones keep their
    // effect. The switch then adds only the bar's own ids.
    DefaultSysCommand(id);
    vcl::Application().Guard([this, id] {
        switch (id) {
        case kConfigurationId:
            Configure();
            break;
        case kAlwaysOnTopId:
            SetAlwaysOnTop(!m_state.Settings.AlwaysOnTop);
            break;
        case kHelpId:
            HelpRequested(kHelpLauncherBar);
            break;
        case kAboutId:
            if (m_aboutBox)
                m_aboutBox->ShowModal();
            break;
        default:
            break;
        }
    });
}

void TLaunchFrm::HelpRequested(int context)
{
    win::WinHelp(Handle(), "MORVANE.HLP", win::HELP_CONTEXT, win::DWORD(context));
}

void TLaunchFrm::Configure()
{
    if (!m_configDlg)
        return;
    // The timer rests while the dialog is open, so no tick changes sounds, wallpaper or saver
    // during the user's choices.
    m_timer1.stop();
    const std::int16_t hookType = m_state.Settings.HookType;
    // Cleared before the dialog opens, so that afterwards the flag speaks only of this showing.
    m_state.LaunchListChanged = false;
    const int result = m_configDlg->ShowModal();
    // The timer runs again whatever happens below, so a refused write never leaves it stopped.
    struct RestartTimer {
        QTimer& timer;
        ~RestartTimer() { timer.start(); }
    } restart{m_timer1};
    if (result == vcl::mrOk) {
        SaveBarState();
        if (m_state.Settings.ClockEnab) {
            m_clockPnl->show();
            ApplyClockColor();
        } else {
            m_clockPnl->hide();
        }
        // The hook is replaced only when its type differs from the one noted before the dialog.
        // The old one is removed first, by the call with a leading 0.
        if (m_state.Settings.HookType != hookType) {
            INSTALLMOUSEHOOK(0, 0, 0, 0);
            InstallMouseHook();
        }
    }
    // This stands outside the OK branch: a changed launch list rebuilds the buttons however the
    // dialog was closed.
    if (m_state.LaunchListChanged)
        BuildLaunchButtons();
}

void TLaunchFrm::SetAlwaysOnTop(bool onTop)
{
    // Only the value in memory changes here; it reaches the settings file with the next
    // SaveBarState.
    m_state.Settings.AlwaysOnTop = onTop;
    const win::HMENU menu = win::GetSystemMenu(Handle(), win::FALSE);
    win::SetWindowPos(Handle(), onTop ? win::HWND_TOPMOST : win::HWND_NOTOPMOST, 0, 0, 0, 0,
                      win::SWP_NOMOVE | win::SWP_NOSIZE);
    win::CheckMenuItem(menu, kAlwaysOnTopId, win::MF_BYCOMMAND | (onTop ? win::MF_CHECKED : win::MF_UNCHECKED));
}

void TLaunchFrm::SaveBarState()
{
    // The place is the window's own, the size the layout's, the rest the values held.
    WindowSettings bar = m_state.Settings;
    bar.Top = std::int16_t(Top());
    bar.Left = std::int16_t(Left());
    bar.Height = std::int16_t(m_layoutSize.height());
    bar.Width = std::int16_t(m_layoutSize.width());
    using S = WindowSettings;
    vcl::IniSave save;
    vcl::TIniFile ini(kSettingsFile);
    WriteWindowSettings(ini, bar, {&S::Top, &S::Left, &S::Height, &S::Width, &S::LastBMP, &S::LastSS, &S::AlwaysOnTop});
    save.Commit();
}

void TLaunchFrm::FormCloseQuery(bool& canClose)
{
    m_closeSaveFailed = !vcl::Application().Guard([this] { SaveBarState(); });
    canClose = true;
}

void TLaunchFrm::FormClose()
{
    // One close shows its error box once: the same write refused a moment ago is refused again.
    if (!m_closeSaveFailed) {
        vcl::Application().Guard([this] { SaveBarState(); });
    } else {
        try {
            SaveBarState();
        } catch (const std::exception&) {
        }
    }
    m_timer1.stop();
    for (TLaunchButton*& button : m_launchButtons) {
        delete button;
        button = nullptr;
    }
    for (auto& entry : m_launchEntries)
        entry.reset();
    if (m_configDlg)
        m_configDlg->ReleaseLaunchEntries();
    INSTALLMOUSEHOOK(0, 0, 0, std::uint16_t(m_state.Settings.HookType));
    if (ISSOUNDHOOKINSTALLED())
        INSTALLSOUNDHOOK(0);
}

void TLaunchFrm::Timer1Timer()
{
    const bool saverRunning = ScreenSaverChanger::SaverRunning();

    if (CHECKBRINGTOTOP()) {
        const win::HWND application = vcl::Application().Handle();
        if (win::IsIconic(application))
            win::ShowWindow(application, win::SW_RESTORE);
        else
            win::BringWindowToTop(application);
    }

    if (m_state.Settings.AlwaysOnTop && saverRunning)
        hide();
    if (m_state.Settings.AlwaysOnTop && !saverRunning && !isVisible())
        show();

    if (m_state.SoundAvailable && m_state.Settings.SndChange && CHECKSOUND() && !saverRunning)
        m_soundChanger.Change();

    if (m_state.Settings.BMPChange && m_state.Lists.Wallpapers.Count() > 0 && !saverRunning)
        m_wallpaperChanger.Change(false);

    m_screenSaverChanger.Tick(saverRunning);
    m_runnerPreparation.Tick(*m_clockPnl);

    if (m_state.Settings.ClockEnab) {
        win::SYSTEMTIME now;
        win::GetLocalTime(&now);
        m_clockPnl->SetText(m_clockText.Format(now));
    }
}

void TLaunchFrm::ClockPnlMouseUp(Qt::MouseButton button)
{
    if (button == Qt::LeftButton && m_state.Settings.SSLaunch) {
        win::SendMessage(Handle(), win::WM_SYSCOMMAND, win::SC_SCREENSAVE, 0);
        if (!m_state.Settings.SSChange)
            m_screenSaverChanger.Change();
    } else if (button == Qt::RightButton && m_state.Settings.WallLaunch) {
        m_wallpaperChanger.Change(true);
    }
}
