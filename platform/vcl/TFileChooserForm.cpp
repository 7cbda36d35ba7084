/*
 * Puts Qt's own file chooser into a modal form as a child widget filling the client area. The
 * chooser's accepted and rejected signals become the form's modal result, which ends the showing,
 * and Execute then reads the selection.
 */
#include "platform/vcl/TFileChooserForm.h"

#include "platform/vcl/MessageDlg.h"

namespace vcl {

namespace {

constexpr int kWidth = 520;
constexpr int kHeight = 340;

} // namespace

TFileChooserForm::TFileChooserForm(const std::string& caption, QFileDialog::AcceptMode mode, const QStringList& filters)
    : TForm("TFileChooserForm", TBorderStyle::bsDialog, kBiSystemMenu),
      m_chooser(new QFileDialog(ClientArea()))
{
    SetCaption(caption);
    SetPosition(TPosition::poScreenCenter);
    SetClientSize(kWidth, kHeight);
    // The chooser's widgets, not a window of its own: the form is the window.
    m_chooser->setWindowFlags(Qt::Widget);
    m_chooser->setOptions(QFileDialog::DontUseNativeDialog);
    m_chooser->setAcceptMode(mode);
    // Opening takes only a file that exists, while saving must also take a name that is not there
    // yet.
    m_chooser->setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    m_chooser->setNameFilters(filters);
    m_chooser->setGeometry(0, 0, kWidth, kHeight);
    connect(m_chooser, &QFileDialog::accepted, this, [this] { SetModalResult(mrOk); });
    connect(m_chooser, &QFileDialog::rejected, this, [this] { SetModalResult(mrCancel); });
}

QString TFileChooserForm::Execute()
{
    if (ShowModal() != mrOk)
        return {};
    // The chooser is still alive after the form is hidden, so its selection can be read here.
    const QStringList chosen = m_chooser->selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.front();
}

} // namespace vcl
