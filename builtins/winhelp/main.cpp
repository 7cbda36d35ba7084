// winhelp [-n <context>] <help file>: shows one topic of a help file in a window of its own.
#include "builtins/winhelp/HelpRequest.h"
#include "builtins/winhelp/THelpViewer.h"
#include "platform/context/DesktopProgram.h"
#include "platform/context/QtArguments.h"
#include "platform/vcl/TMessageForm.h"

#include <QApplication>
#include <QStyle>

int main(int argc, char** argv)
{
    platform::QtArguments arguments(argc, argv);
    QApplication app(arguments.Count(), arguments.Values());
    // Qt has taken its own options out of these.
    argc = arguments.Count();
    argv = arguments.Values();
    QApplication::setApplicationName("Tessaly Help");
    // The desktop host gives the window its handle and reads the colours from WIN.INI.
    const platform::DesktopProgram desktop;
    QApplication::setWindowIcon(QApplication::style()->standardIcon(QStyle::SP_DialogHelpButton));

    // QApplication has taken its own options out of argv by now.
    auto request = winhelp::HelpRequest::FromArguments(std::vector<std::string>(argv + 1, argv + argc));
    int exitCode = request.ExitCode();
    if (!request.Ok()) {
        vcl::TMessageForm::Show(host::BoxKind::Error, "Tessaly Help", request.Error());
    } else {
        // Help on help ships beside the viewer, as the build and the prefix lay it out.
        const std::filesystem::path folder = QCoreApplication::applicationDirPath().toStdString();
        winhelp::THelpViewer viewer(request.TakeFile(), request.Path().filename().string(), folder / "WINHELP.HLP");
        if (const auto context = request.Context())
            viewer.Open(*context);
        else
            viewer.OpenContents();
        viewer.show();
        exitCode = app.exec();
    }
    return exitCode;
}
