/*
 * Shows one text file in an editing window and writes it back. The constructor builds the menu and
 * the editor, then loads the file and sets the caption. An empty path means an untitled document,
 * and the editor's modified flag tells whether there is anything to lose. Saving and closing meet
 * in the close query, which may save first and keeps the window open when that fails.
 */
#include "builtins/notepad/NotepadWindow.h"

#include "platform/vcl/MessageDlg.h"
#include "platform/vcl/SystemLook.h"
#include "platform/vcl/TFileChooserForm.h"
#include "platform/vcl/TMessageForm.h"
#include "platform/win/System.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace notepad {

namespace {

const QString kProgram = QStringLiteral("Notepad");

void Warn(const QString& text)
{
    win::MessageBeep(win::MB_ICONEXCLAMATION);
    vcl::TMessageForm::Show(host::BoxKind::Warning, kProgram.toStdString(), text.toStdString());
}

} // namespace

NotepadWindow::NotepadWindow(const QString& path)
    : vcl::TForm("Notepad", vcl::TBorderStyle::bsSizeable, vcl::kBiSystemMenu | vcl::kBiMinimize | vcl::kBiMaximize),
      m_path(path),
      m_menuBar(new QMenuBar(ClientArea())),
      m_editor(new QPlainTextEdit(ClientArea()))
{
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(m_menuBar);
    m_menuBar->setAccessibleName(tr("Menu"));
    // Set on the bar itself: the client area's own face colour would pass to it before the menus' palette.
    m_menuBar->setPalette(vcl::MenuPalette());
    layout->addWidget(m_editor);
    m_editor->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    QMenu* file = m_menuBar->addMenu(tr("&File"));
    file->addAction(tr("&Save"), QKeySequence::Save, this, [this] { Save(); });
    file->addSeparator();
    file->addAction(tr("E&xit"), this, &QWidget::close);
    SetClientSize(630, 450);
    // Loading comes before the title, because a failed load clears the path and the caption must
    // then say Untitled.
    Load();
    UpdateTitle();
}

void NotepadWindow::Load()
{
    if (m_path.isEmpty())
        return;
    QString error;
    const auto loaded = TextDocument::Read(m_path, error);
    if (!loaded) {
        Warn(tr("Cannot open %1:\n%2").arg(m_path, error));
        // With the path dropped, a later Save asks for a name instead of writing over the file
        // that couldn't be read.
        m_path.clear();
        return;
    }
    // Kept so that Save encodes the text in the format it was read in.
    m_format = loaded->format;
    m_editor->setPlainText(loaded->text);
    m_editor->document()->setModified(false);
}

void NotepadWindow::UpdateTitle()
{
    const QString name = m_path.isEmpty() ? tr("Untitled") : QFileInfo(m_path).fileName();
    SetCaption((name + " - " + kProgram).toStdString());
    // The page is read by the name of the document it holds, as the caption shows it.
    m_editor->setAccessibleName(name);
}

bool NotepadWindow::Save()
{
    if (m_path.isEmpty()) {
        // A cancelled chooser leaves the path empty, and Save then reports false with the document
        // still untitled.
        m_path = vcl::TFileChooserForm("Save As", QFileDialog::AcceptSave, {"Text Files (*.txt)", "All Files (*)"}).Execute();
        if (m_path.isEmpty())
            return false;
        // The new name is taken before the write. If the write fails, the name stays, the text
        // still counts as modified, and the next Save tries the same file.
        UpdateTitle();
    }
    QString error;
    if (!TextDocument::Write(m_path, TextDocument::Encode(m_editor->toPlainText(), m_format), error)) {
        Warn(tr("Cannot write %1:\n%2").arg(m_path, error));
        return false;
    }
    m_editor->document()->setModified(false);
    return true;
}

// True when the window may close. Unmodified text passes without a question, and No passes too.
// Yes passes only if Save succeeds, so a cancelled chooser or a failed write keeps the text on
// screen.
bool NotepadWindow::MayDiscard()
{
    if (!m_editor->document()->isModified())
        return true;
    const QString name = m_path.isEmpty() ? tr("Untitled") : QFileInfo(m_path).fileName();
    win::MessageBeep(win::MB_ICONEXCLAMATION);
    vcl::TMessageForm question(host::BoxKind::Warning, kProgram.toStdString(),
                               tr("The text in the %1 file has changed.\n\nDo you want to save the changes?").arg(name).toStdString(),
                               vcl::TMsgButtons::YesNoCancel);
    const int answer = question.Execute(this);
    if (answer == vcl::mrYes)
        return Save();
    // Any answer other than Yes or No, such as Cancel, keeps the window open.
    return answer == vcl::mrNo;
}

void NotepadWindow::FormCloseQuery(bool& canClose) { canClose = MayDiscard(); }

} // namespace notepad
