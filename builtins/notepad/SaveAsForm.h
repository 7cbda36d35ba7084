#pragma once
// The editor's Save As dialog: a file chooser inside a form of the layer, so that it has the
// same caption, frame and keys as the program's other windows.
#include "platform/vcl/TForm.h"

#include <QString>

class QFileDialog;

namespace notepad {

class SaveAsForm : public vcl::TForm {
    Q_OBJECT
public:
    SaveAsForm();

    // Shows the dialog modally; the file chosen, or an empty text when the user cancelled.
    QString Execute();

    QFileDialog* Chooser() const { return m_chooser; }

private:
    QFileDialog* m_chooser;
};

} // namespace notepad
