// tessaly-saver <saver> [/s | /c]: a built-in screen saver, full screen on every monitor (/s, the
// default) or its setup dialog (/c). The saver's key comes from its module file.
#include "builtins/savers/SaverCatalog.h"
#include "builtins/savers/SaverOptions.h"
#include "builtins/savers/SaverSetupDialog.h"
#include "builtins/savers/SaverWindow.h"
#include "platform/context/DesktopProgram.h"
#include "platform/context/QtArguments.h"
#include "platform/dos/DosNamespace.h"
#include "platform/host/desktop/SwayPlacement.h"

#include <QApplication>
#include <QScreen>

#include <cctype>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    platform::QtArguments arguments(argc, argv);
    QApplication app(arguments.Count(), arguments.Values());
    // Qt has taken its own options out of these.
    argc = arguments.Count();
    argv = arguments.Values();
    const savers::SaverKind* kind = argc >= 2 ? savers::SaverCatalog::Find(argv[1]) : nullptr;
    // Windows passes the switch as /s, -s, /S or /c:<window>; the first letter decides.
    const std::string mode = argc >= 3 ? argv[2] : "/s";
    const char letter = mode.size() >= 2 ? char(std::tolower(static_cast<unsigned char>(mode[1]))) : '?';
    if (!kind || (letter != 's' && letter != 'c')) {
        std::fprintf(stderr, "usage: tessaly-saver <blank|stars|lines|text> [/s | /c]\n");
        return 2;
    }
    QApplication::setApplicationName(kind->title);
    if (letter == 'c') {
        // Only the setup dialog needs the desktop host: for its window handle and WIN.INI's colours.
        const platform::DesktopProgram desktop;
        savers::SaverSetupDialog dialog(*kind);
        return dialog.ShowModal() == vcl::mrOk ? 0 : 1;
    }
    // The saver itself reads its options from the prefix's profiles and needs no machine.
    const platform::PlatformContext context(dos::DosNamespace::DefaultPrefix());
    const auto options = savers::SaverOptions::Load(*kind);
    // Full screen on each monitor; sway is told which output each one covers.
    const auto sway = host::SwayPlacement::ForSession();
    std::vector<std::unique_ptr<savers::SaverWindow>> windows;
    for (QScreen* screen : QGuiApplication::screens()) {
        windows.push_back(std::make_unique<savers::SaverWindow>(kind->makeScene(options), screen));
        if (sway)
            sway->CoverOutput(windows.back().get(), screen->geometry().topLeft());
        windows.back()->showFullScreen();
    }
    return app.exec();
}
