// winhelp [-n <context>] <help file>: shows one topic of a help file in a window of its own.
#include "builtins/winhelp/HelpRequest.h"
#include "builtins/winhelp/THelpViewer.h"

#include <QApplication>
#include <QMessageBox>
#include <QStyle>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tessaly Help");
    QApplication::setWindowIcon(QApplication::style()->standardIcon(QStyle::SP_DialogHelpButton));

    // QApplication has taken its own options out of argv by now.
    auto request = winhelp::HelpRequest::FromArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (!request.Ok()) {
        QMessageBox::critical(nullptr, "Tessaly Help", QString::fromStdString(request.Error()));
        return request.ExitCode();
    }
    winhelp::THelpViewer viewer(request.TakeFile());
    if (const auto context = request.Context())
        viewer.Open(*context);
    else
        viewer.OpenContents();
    viewer.show();
    return app.exec();
}
