// notepad [file]: edits one text file; the file is a host path.
#include "builtins/notepad/NotepadWindow.h"
#include "platform/context/DesktopProgram.h"
#include "platform/context/QtArguments.h"

#include <QApplication>
#include <QFile>

int main(int argc, char** argv)
{
    platform::QtArguments arguments(argc, argv);
    QApplication app(arguments.Count(), arguments.Values());
    // Qt has taken its own options out of these.
    argc = arguments.Count();
    argv = arguments.Values();
    QApplication::setApplicationName("Notepad");
    // The desktop host gives the window its handle and reads the colours from WIN.INI.
    const platform::DesktopProgram desktop;
    // QApplication has taken its own options out of argv by now.
    const QString path = argc > 1 ? QFile::decodeName(argv[1]) : QString();
    notepad::NotepadWindow window(path);
    window.show();
    return app.exec();
}
