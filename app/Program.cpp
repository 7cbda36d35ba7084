#include "app/Program.h"

#include "app/ActivatePreviousInstance.h"
#include "config/TConfigDlg.h"
#include "config/TViewFrm.h"
#include "core/ProgramState.h"
#include "launcher/ProgramIcon.h"
#include "launcher/TAboutBox.h"
#include "launcher/TLaunchFrm.h"
#include "platform/vcl/TApplication.h"
#include "platform/win/Window.h"
#include "platform/win/WindowRegistry.h"

#include <QApplication>

int RunProgram()
{
    if (win::GetPreviousInstance() != 0) {
        ActivatePreviousInstance();
        return 0;
    }
    vcl::TApplication& application = vcl::Application();
    application.SetTitle("Tessaly");
    QApplication::setWindowIcon(ProgramIcon());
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
        configDlg.SetViewFrm(&viewFrm);

        // Asked to end (the session ends, SIGTERM, or the display went and a library exits), the
        // bar answers as when Windows exits: its close query saves its state once, at once, and
        // the program ends. An open modal box or dialog ends first, as a Cancel; errors go to
        // standard error, as no one may be there to close a box.
        const auto endProgram = [&application, &launchFrm] {
            application.SetUnattended(true);
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
            win::MSG query;
            query.hwnd = launchFrm.Handle();
            query.message = win::WM_QUERYENDSESSION;
            win::DispatchMessage(&query);
            // Not quit(), which would close the windows and so run the close's saves as well.
            QApplication::exit(0);
        };
        application.SetOnEndRequest(endProgram);
        QObject::connect(qApp, &QGuiApplication::commitDataRequest, &launchFrm, endProgram);

        launchFrm.show();
        QApplication::exec();
        application.DestroyHandle();
    }
    return 0;
}
