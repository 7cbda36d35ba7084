#pragma once
// The editor window: one text file, saved with Ctrl+S, titled "<name> - Notepad".
#include "builtins/notepad/TextDocument.h"

#include <QMainWindow>

class QPlainTextEdit;

namespace notepad {

class NotepadWindow : public QMainWindow {
    Q_OBJECT
public:
    // An empty path is a new text without a file ("Untitled").
    explicit NotepadWindow(const QString& path, QWidget* parent = nullptr);

    QPlainTextEdit* Editor() const { return m_editor; }
    // Writes the text to the file, asking for a name when there is none; false when nothing
    // was written.
    bool Save();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Load();
    void UpdateTitle();
    // Offers to save changed text; false when the user cancels.
    bool MayDiscard();

    QString m_path;
    TextFormat m_format;
    QPlainTextEdit* m_editor;
};

} // namespace notepad
