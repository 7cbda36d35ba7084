/*
 * Fits Qt's file chooser into a fixed-size form as a child widget and turns its accepted and
 * rejected signals into the modal result that Execute waits for.
 */
#include "builtins/notepad/SaveAsForm.h"

#include "platform/vcl/MessageDlg.h"

#include <QFileDialog>
#include <QStringList>

namespace notepad {

namespace {

constexpr int kWidth = 520;
constexpr int kHeight = 340;

} // namespace

SaveAsForm::SaveAsForm()
    : vcl::TForm("SaveAsForm", vcl::TBorderStyle::bsDialog, vcl::kBiSystemMenu),
      m_chooser(new QFileDialog(ClientArea()))
{
    SetCaption("Save As");
    SetPosition(vcl::TPosition::poScreenCenter);
    SetClientSize(kWidth, kHeight);
    // The chooser's widgets, not a window of its own: the form is the window.
    m_chooser->setWindowFlags(Qt::Widget);
    // Qt's own dialog is required: a native one would open as a separate window and could not sit
    // inside the form.
    m_chooser->setOptions(QFileDialog::DontUseNativeDialog);
    m_chooser->setAcceptMode(QFileDialog::AcceptSave);
    m_chooser->setNameFilters({"Text Files (*.txt)", "All Files (*)"});
    m_chooser->setGeometry(0, 0, kWidth, kHeight);
    connect(m_chooser, &QFileDialog::accepted, this, [this] { SetModalResult(vcl::mrOk); });
    connect(m_chooser, &QFileDialog::rejected, this, [this] { SetModalResult(vcl::mrCancel); });
}

QString SaveAsForm::Execute()
{
    if (ShowModal() != vcl::mrOk)
        return {};
    // Read after the modal loop has ended; the chooser belongs to the form, so its selection is
    // still there.
    const QStringList chosen = m_chooser->selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.front();
}

} // namespace notepad
