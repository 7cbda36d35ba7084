#pragma once
// The editor window: one text file, saved with Ctrl+S, titled "<name> - Notepad", in a sizing
// frame of its own below the File menu.
#include "builtins/notepad/TextDocument.h"
#include "platform/vcl/TForm.h"

class QMenuBar;
class QPlainTextEdit;

namespace notepad {

class NotepadWindow : public vcl::TForm {
    Q_OBJECT
public:
    // An empty path is a new text without a file ("Untitled").
    explicit NotepadWindow(const QString& path);

    QPlainTextEdit* Editor() const { return m_editor; }
    QMenuBar* MenuBar() const { return m_menuBar; }
    // Writes the text to the file, asking for a name when there is none; false when nothing
    // was written.
    bool Save();

protected:
    void FormCloseQuery(bool& canClose) override;

private:
    void Load();
    void UpdateTitle();
    // Offers to save changed text; false when the user cancels.
    bool MayDiscard();

    QString m_path;
    TextFormat m_format;
    QMenuBar* m_menuBar;
    QPlainTextEdit* m_editor;
};

} // namespace notepad
