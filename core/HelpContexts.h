#pragma once
// The topics of the help file MORVANE.HLP that the bar, the dialog's pages and its controls open.

// The bar.
constexpr int kHelpLauncherBar = 1004;

// The dialog's pages.
constexpr int kHelpLauncherPage = 1011;
constexpr int kHelpSystemSoundsPage = 1026;
constexpr int kHelpWallpaperPage = 1031;
constexpr int kHelpScreenSaversPage = 1016;
constexpr int kHelpGeneralSetupPage = 1007;

// The dialog's controls.
constexpr int kHelpAddRemoveLaunch = 1000;
constexpr int kHelpBringToTop = 1001;
constexpr int kHelpClockControl = 1002;
constexpr int kHelpAutomatedChanging = 1005;
constexpr int kHelpLaunchOutline = 1008;
constexpr int kHelpLaunchList = 1010;
constexpr int kHelpMethodOfChange = 1013;
constexpr int kHelpWavePreview = 1015;
constexpr int kHelpDirectoryList = 1017;
constexpr int kHelpDriveBox = 1018;
constexpr int kHelpFileList = 1019;
constexpr int kHelpDescriptionList = 1020;
constexpr int kHelpTimerSpin = 1021;
constexpr int kHelpScreenSaverList = 1022;
constexpr int kHelpSoundOutline = 1025;
constexpr int kHelpWallpaperList = 1030;
