#include "launcher/TLaunchFrm.h"

#include "config/TConfigDlg.h"
#include "hooklib/Kestrix.h"
#include "launcher/GetField.h"
#include "launcher/PickSequence.h"
#include "launcher/ProgramValues.h"
#include "launcher/TAboutBox.h"
#include "launcher/TClockPanel.h"
#include "platform/vcl/TApplication.h"
#include "platform/vcl/TIniFile.h"
#include "platform/win/Help.h"
#include "platform/win/Kernel.h"
#include "platform/win/Menu.h"
#include "platform/win/Profile.h"
#include "platform/win/System.h"
#include "platform/win/Window.h"

#include <QShowEvent>

#include <strings.h>

namespace {

constexpr int kClockWidth = 40;

bool EqualsNoCase(std::string_view a, const char* b)
{
    return a.size() == std::strlen(b) && strncasecmp(a.data(), b, a.size()) == 0;
}

// The time separator of the international settings, as the run-time library reads it.
char TimeSeparator()
{
    char separator[4] = {};
    win::GetPrivateProfileString("intl", "sTime", ":", separator, sizeof separator, "win.ini");
    return separator[0] ? separator[0] : ':';
}

} // namespace

TLaunchFrm::TLaunchFrm()
    : vcl::TForm("TLaunchFrm", vcl::TBorderStyle::bsSingle, vcl::kBiSystemMenu | vcl::kBiMinimize),
      m_clockText(TimeSeparator())
{
    SetCaption("Tessaly");
    SetHelpContext(kHelpContext);
    m_clockPnl = new TClockPanel(ClientArea());
    m_timer1.setInterval(250);
    connect(&m_timer1, &QTimer::timeout, this, [this] { vcl::Application().Guard([this] { Timer1Timer(); }); });
    vcl::Application().Guard([this] { FormCreate(); });
    m_timer1.start();
}

TLaunchFrm::~TLaunchFrm() = default;

void TLaunchFrm::FormCreate()
{
    char windowsDir[256];
    win::GetWindowsDirectory(windowsDir, 255);
    WindowsDir = windowsDir;
    FirstRun = IsFirstRun(WindowsDir);

    Settings = WindowSettings::Read(WindowsDir);
    Move(Settings.Left, Settings.Top);
    SetClientSize(Settings.Width, Settings.Height);
    m_clockPnl->setGeometry(0, 0, kClockWidth, Settings.Height);

    const win::HMENU menu = win::GetSystemMenu(Handle(), win::FALSE);
    win::AppendMenu(menu, win::MF_SEPARATOR, 0, nullptr);
    win::AppendMenu(menu, win::MF_STRING, kConfigurationId, "Configuration...");
    if (Settings.AlwaysOnTop) {
        win::SetWindowPos(Handle(), win::HWND_TOPMOST, 0, 0, 0, 0, win::SWP_NOMOVE | win::SWP_NOSIZE);
        win::AppendMenu(menu, win::MF_STRING | win::MF_CHECKED, kAlwaysOnTopId, "Always on &Top");
    } else {
        win::AppendMenu(menu, win::MF_STRING, kAlwaysOnTopId, "Always on &Top");
    }
    win::AppendMenu(menu, win::MF_SEPARATOR, 0, nullptr);
    win::AppendMenu(menu, win::MF_STRING, kHelpId, "Help");
    win::AppendMenu(menu, win::MF_SEPARATOR, 0, nullptr);
    win::AppendMenu(menu, win::MF_STRING, kAboutId, "About...");

    SaverHasRun = false;
    if (!Settings.ClockEnab)
        m_clockPnl->hide();
    ApplyClockColor();

    const win::DWORD version = win::GetVersion();
    const int major = int(version & 0xFF);
    const int minor = int((version >> 8) & 0xFF);
    NewerWindows = major * 100 + minor > 394;
    SoundAvailable = win::waveOutGetNumDevs() > 0 && !NewerWindows;

    InstallMouseHook();
    if (SoundAvailable && Settings.SndChange)
        INSTALLSOUNDHOOK(1);

    win::SYSTEMTIME now;
    win::GetLocalTime(&now);
    const double fraction =
        ((now.wHour * 3600.0 + now.wMinute * 60.0 + now.wSecond) * 100.0 + now.wMilliseconds / 10) / 8640000.0;
    SoundTimeBase = fraction * 86400.0;
    WallpaperTimeBase = fraction * 1440.0;

    InitPickTable();
}

void TLaunchFrm::InstallMouseHook()
{
    INSTALLMOUSEHOOK(1, std::int16_t(win::GetSystemMetrics(win::SM_CXSCREEN)),
                     std::int16_t(win::GetSystemMetrics(win::SM_CYSCREEN)), std::uint16_t(Settings.HookType));
}

void TLaunchFrm::ApplyClockColor()
{
    if (const auto color = ClockText::Color(Settings.ClockColor))
        m_clockPnl->SetTextColor(*color);
}

void TLaunchFrm::showEvent(QShowEvent* event)
{
    vcl::TForm::showEvent(event);
    if (!event->spontaneous())
        vcl::Application().Guard([this] { FormShow(); });
}

void TLaunchFrm::FormShow()
{
    // The launch buttons are built here from the dialog's launch list.
}

void TLaunchFrm::WMSysCommand(win::UINT id)
{
    DefaultSysCommand(id);
    vcl::Application().Guard([this, id] {
        switch (id) {
        case kConfigurationId:
            Configure();
            break;
        case kAlwaysOnTopId:
            SetAlwaysOnTop(!Settings.AlwaysOnTop);
            break;
        case kHelpId:
            win::WinHelp(Handle(), "MORVANE.HLP", win::HELP_CONTEXT, kHelpContext);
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

void TLaunchFrm::Configure()
{
    if (!m_configDlg)
        return;
    m_timer1.stop();
    const std::int16_t hookType = Settings.HookType;
    LaunchListChanged = false;
    const int result = m_configDlg->ShowModal();
    // The timer runs again whatever happens below, so a refused write never leaves it stopped.
    struct RestartTimer {
        QTimer& timer;
        ~RestartTimer() { timer.start(); }
    } restart{m_timer1};
    if (result == vcl::mrOk) {
        SaveBarState();
        if (Settings.ClockEnab) {
            m_clockPnl->show();
            ApplyClockColor();
        } else {
            m_clockPnl->hide();
        }
        if (Settings.HookType != hookType) {
            INSTALLMOUSEHOOK(0, 0, 0, 0);
            InstallMouseHook();
        }
    }
    if (LaunchListChanged)
        FormShow();
}

void TLaunchFrm::SetAlwaysOnTop(bool onTop)
{
    Settings.AlwaysOnTop = onTop;
    const win::HMENU menu = win::GetSystemMenu(Handle(), win::FALSE);
    win::SetWindowPos(Handle(), onTop ? win::HWND_TOPMOST : win::HWND_NOTOPMOST, 0, 0, 0, 0,
                      win::SWP_NOMOVE | win::SWP_NOSIZE);
    win::CheckMenuItem(menu, kAlwaysOnTopId, win::MF_BYCOMMAND | (onTop ? win::MF_CHECKED : win::MF_UNCHECKED));
}

void TLaunchFrm::SaveBarState()
{
    vcl::TIniFile ini(kSettingsFile);
    ini.WriteInteger(kWindowSettings, "Top", y());
    ini.WriteInteger(kWindowSettings, "Left", x());
    ini.WriteInteger(kWindowSettings, "Height", ClientHeight());
    ini.WriteInteger(kWindowSettings, "Width", ClientWidth());
    ini.WriteInteger(kWindowSettings, "LastBMP", Settings.LastBMP);
    ini.WriteInteger(kWindowSettings, "LastSS", Settings.LastSS);
    ini.WriteBool(kWindowSettings, "AlwaysOnTop", Settings.AlwaysOnTop);
}

void TLaunchFrm::FormCloseQuery(bool& canClose)
{
    vcl::Application().Guard([this] { SaveBarState(); });
    canClose = true;
}

void TLaunchFrm::FormClose()
{
    vcl::Application().Guard([this] { SaveBarState(); });
    m_timer1.stop();
    INSTALLMOUSEHOOK(0, 0, 0, std::uint16_t(Settings.HookType));
    if (ISSOUNDHOOKINSTALLED())
        INSTALLSOUNDHOOK(0);
}

bool TLaunchFrm::SaverRunning() const
{
    const win::HWND active = win::GetActiveWindow();
    if (!active)
        return false;
    char module[128];
    if (win::GetModuleFileName(win::GetClassWord(active, win::GCW_HMODULE), module, sizeof module) <= 0)
        return false;
    return EqualsNoCase(FieldView(module, ".", 2), "SCR");
}

void TLaunchFrm::Timer1Timer()
{
    const bool saverRunning = SaverRunning();

    if (CHECKBRINGTOTOP()) {
        const win::HWND application = vcl::Application().Handle();
        if (win::IsIconic(application))
            win::ShowWindow(application, win::SW_RESTORE);
        else
            win::BringWindowToTop(application);
    }

    if (Settings.AlwaysOnTop && saverRunning)
        hide();
    if (Settings.AlwaysOnTop && !saverRunning && !isVisible())
        show();

    if (SoundAvailable && Settings.SndChange && CHECKSOUND() && !saverRunning)
        ChangeSounds();

    if (Settings.BMPChange && WallpaperCount() > 0 && !saverRunning)
        ChangeWallpaper(false);

    if (saverRunning)
        SaverHasRun = true;

    if (Settings.SSChange && SaverHasRun && !saverRunning && ScreenSaverCount() > 0) {
        ChangeScreenSaver();
        SaverHasRun = false;
    }

    if (Settings.ClockEnab) {
        win::SYSTEMTIME now;
        win::GetLocalTime(&now);
        m_clockPnl->SetText(m_clockText.Format(now));
    }
}

int TLaunchFrm::WallpaperCount() const { return m_configDlg ? m_configDlg->WallpaperCount() : 0; }

int TLaunchFrm::ScreenSaverCount() const { return m_configDlg ? m_configDlg->ScreenSaverCount() : 0; }

void TLaunchFrm::ChangeSounds() {}

void TLaunchFrm::ChangeWallpaper(bool) {}

void TLaunchFrm::ChangeScreenSaver() {}
