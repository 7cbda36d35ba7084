#include "app/Program.h"

#include "app/ActivatePreviousInstance.h"
#include "config/TConfigDlg.h"
#include "config/TViewFrm.h"
#include "core/ProgramState.h"
#include "launcher/TAboutBox.h"
#include "launcher/TLaunchFrm.h"
#include "platform/vcl/TApplication.h"
#include "platform/win/Window.h"

#include <QApplication>
#include <QTimer>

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
        ProgramState state;
        TLaunchFrm launchFrm(state);
        application.CreateHandle(&launchFrm);
        TAboutBox aboutBox;
        TViewFrm viewFrm;
        TConfigDlg configDlg(state);
        launchFrm.SetAboutBox(&aboutBox);
        launchFrm.SetConfigDlg(&configDlg);

        // Asked to end (the session ends, or SIGTERM), the bar closes as when Windows exits; an
        // open modal box or dialog ends first, as a Cancel.
        const auto endProgram = [&launchFrm] {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
            QTimer::singleShot(0, &launchFrm, [&launchFrm] {
                launchFrm.close();
                QApplication::quit();
            });
        };
        application.SetOnEndRequest(endProgram);
        QObject::connect(qApp, &QGuiApplication::commitDataRequest, &launchFrm, endProgram);

        launchFrm.show();
        QApplication::exec();
        application.DestroyHandle();
    }
    return 0;
}
