#include "launcher/TLaunchFrm.h"

#include "config/TConfigDlg.h"
#include "hooklib/Kestrix.h"
#include "core/GetField.h"
#include "core/PickSequence.h"
#include "core/ProgramValues.h"
#include "core/TGroupItem.h"
#include "launcher/ButtonGlyph.h"
#include "launcher/TAboutBox.h"
#include "launcher/TLaunchButton.h"
#include "launcher/TClockPanel.h"
#include "platform/vcl/MessageDlg.h"
#include "platform/vcl/TApplication.h"
#include "platform/vcl/TIniFile.h"
#include "platform/win/Help.h"
#include "platform/win/Kernel.h"
#include "platform/win/Menu.h"
#include "platform/win/Profile.h"
#include "platform/win/Shell.h"
#include "platform/win/System.h"
#include "platform/win/Window.h"

#include <QShowEvent>

#include <algorithm>

#include <strings.h>

namespace {

constexpr int kClockWidth = 40;
// Buttons start one pixel before the clock panel's right edge.
constexpr int kClockOffset = 39;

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

void TLaunchFrm::FormShow() { BuildLaunchButtons(); }

void TLaunchFrm::BuildLaunchButtons()
{
    if (LaunchListChanged)
        for (TLaunchButton* button : m_launchButtons)
            if (button)
                button->hide();
    const int count = m_configDlg ? std::min(m_configDlg->LaunchCount(), kMaxButtons) : 0;
    for (int i = 0; i < count; ++i)
        m_launchEntries[std::size_t(i)] = m_configDlg->LaunchEntry(i);

    const int size = Settings.BtnSize;
    const int clock = Settings.ClockEnab ? kClockOffset : 0;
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
            connect(button, &QPushButton::clicked, this,
                    [this, button] { vcl::Application().Guard([this, button] { BtnClick(button); }); });
        }
        button->SetGlyph(glyph ? *glyph : QImage());
        button->setText(QString());
        button->setToolTip(QString::fromStdString(entry.Title));
        button->setAccessibleName(QString::fromStdString(entry.Title));
        button->setGeometry(i * size + clock, 0, size, size);
        button->show();
        SetClientSize((i + 1) * size + clock, size);
    }
}

void TLaunchFrm::BtnClick(QObject* sender)
{
    const auto* button = qobject_cast<TLaunchButton*>(sender);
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
        BuildLaunchButtons();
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
    for (TLaunchButton*& button : m_launchButtons) {
        delete button;
        button = nullptr;
    }
    for (auto& entry : m_launchEntries)
        entry.reset();
    if (m_configDlg)
        m_configDlg->ReleaseLaunchEntries();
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
