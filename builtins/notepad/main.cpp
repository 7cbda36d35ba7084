// notepad [file]: edits one text file; the file is a host path.
#include "builtins/notepad/NotepadWindow.h"
#include "platform/host/desktop/DesktopHost.h"
#include "platform/vcl/SystemLook.h"

#include <QApplication>
#include <QFile>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Notepad");
    // The desktop host gives the window its handle and reads the colours from WIN.INI.
    host::DesktopHost desktop;
    host::Host::Install(&desktop);
    vcl::ApplySystemStyle();
    vcl::ApplySystemColors();
    // QApplication has taken its own options out of argv by now.
    const QString path = argc > 1 ? QFile::decodeName(argv[1]) : QString();
    int exitCode = 0;
    {
        notepad::NotepadWindow window(path);
        window.show();
        exitCode = app.exec();
    }
    host::Host::Install(nullptr);
    return exitCode;
}
