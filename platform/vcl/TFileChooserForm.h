#pragma once
// The Open and Save As dialogs: a file chooser inside a form of the layer, so that it has the
// same caption, frame and keys as the program's other windows.
#include "platform/vcl/TForm.h"

#include <QFileDialog>
#include <QString>
#include <QStringList>

namespace vcl {

class TFileChooserForm : public TForm {
    Q_OBJECT
public:
    // The filters as "Text Files (*.txt)", the first one chosen.
    TFileChooserForm(const std::string& caption, QFileDialog::AcceptMode mode, const QStringList& filters);

    // Shows the dialog modally; the file chosen, or an empty text when the user cancelled.
    QString Execute();

    QFileDialog* Chooser() const { return m_chooser; }

private:
    QFileDialog* m_chooser;
};

} // namespace vcl
