// notepad [file]: edits one text file; the file is a host path.
#include "builtins/notepad/NotepadWindow.h"

#include <QApplication>
#include <QFile>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Notepad");
    // QApplication has taken its own options out of argv by now.
    const QString path = argc > 1 ? QFile::decodeName(argv[1]) : QString();
    notepad::NotepadWindow window(path);
    window.show();
    return app.exec();
}
