#include "app/Program.h"

#include "app/ActivatePreviousInstance.h"
#include "app/TerminationWatch.h"
#include "config/TConfigDlg.h"
#include "config/TViewFrm.h"
#include "launcher/TAboutBox.h"
#include "launcher/TLaunchFrm.h"
#include "platform/vcl/TApplication.h"
#include "platform/win/Window.h"

#include <QApplication>

int RunProgram()
{
    if (win::GetPreviousInstance() != 0) {
        ActivatePreviousInstance();
        return 0;
    }
    vcl::TApplication& application = vcl::Application();
    application.SetTitle("Tessaly");
    application.SetHelpFile("MORVANE.HLP");
    {
        TLaunchFrm launchFrm;
        application.CreateHandle(&launchFrm);
        TAboutBox aboutBox;
        TViewFrm viewFrm;
        TConfigDlg configDlg;
        launchFrm.SetAboutBox(&aboutBox);
        launchFrm.SetConfigDlg(&configDlg);

        // Asked to end (the session ends, or SIGTERM), the bar closes as when Windows exits.
        TerminationWatch termination([&launchFrm] { launchFrm.close(); });
        QObject::connect(qApp, &QGuiApplication::commitDataRequest, &launchFrm, [&launchFrm] { launchFrm.close(); });

        launchFrm.show();
        QApplication::exec();
        application.DestroyHandle();
    }
    return 0;
}
