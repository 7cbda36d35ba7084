#include "config/FilePane.h"

#include "config/DialogControls.h"
#include "config/DirectoryListBox.h"
#include "config/DriveComboBox.h"
#include "config/FileListBox.h"
#include "config/PageTable.h"
#include "config/RecessedLabel.h"
#include "controls/TLbxTabs.h"
#include "core/HelpContexts.h"
#include "platform/vcl/TForm.h"

#include <QLabel>
#include <QListWidget>
#include <QSpinBox>

namespace {

const QRect kFileListRect(8, 22, 115, 277);

} // namespace

FilePane::FilePane(QWidget* parent)
    : QWidget(parent),
      m_drvCBx(new DriveComboBox(this)),
      m_dirLBx(new DirectoryListBox(this)),
      m_fileLBx(new FileListBox(this)),
      m_ssDescLbx(new TLbxTabs(this)),
      m_fileListLbl(MakeCaption(this, "", QRect(8, 4, 115, 16))),
      m_dirLbl(MakeLabel(this, "", QRect(145, 4, 126, 16))),
      m_spinLbl1(MakeCaption(this, "", QRect(145, 212, 126, 15))),
      m_spinLbl2(MakeCaption(this, "", QRect(145, 228, 126, 15))),
      m_timerSpin(new QSpinBox(this))
{
    m_fileLBx->setGeometry(kFileListRect);
    m_ssDescLbx->setGeometry(kFileListRect);
    m_ssDescLbx->setDragEnabled(true);
    m_ssDescLbx->setDragDropMode(QAbstractItemView::DragOnly);
    m_ssDescLbx->hide();
    m_dirLBx->setGeometry(145, 22, 126, 156);
    m_drvCBx->setGeometry(145, 182, 126, 22);
    m_timerSpin->setGeometry(145, 246, 90, 22);
    m_timerSpin->setRange(1, kTimerSpinMax);
    m_timerSpin->setValue(60);
    // Tab goes down the file list's column, then down the directory's.
    QWidget::setTabOrder(m_fileLBx, m_ssDescLbx);
    QWidget::setTabOrder(m_ssDescLbx, m_dirLBx);
    QWidget::setTabOrder(m_dirLBx, m_drvCBx);
    QWidget::setTabOrder(m_drvCBx, m_timerSpin);
    m_dirLBx->setAccessibleName("Directories");

    vcl::TForm::SetControlHelpContext(m_dirLBx, kHelpDirectoryList);
    vcl::TForm::SetControlHelpContext(m_drvCBx, kHelpDriveBox);
    vcl::TForm::SetControlHelpContext(m_fileLBx, kHelpFileList);
    vcl::TForm::SetControlHelpContext(m_ssDescLbx, kHelpDescriptionList);
    vcl::TForm::SetControlHelpContext(m_timerSpin, kHelpTimerSpin);

    connect(m_dirLBx, &DirectoryListBox::DirectoryChanged, this, &FilePane::DirectoryListChanged);
    connect(m_drvCBx, &DriveComboBox::DriveChosen, this, &FilePane::DriveChosen);
}

bool FilePane::GoTo(const std::string& folder, const std::string& fallback)
{
    // The fallback is tried only when the first folder is refused.
    return m_dirLBx->SetDirectory(folder) || m_dirLBx->SetDirectory(fallback);
}

void FilePane::DirectoryListChanged()
{
    const std::string& folder = m_dirLBx->Directory();
    // The folder must not be empty here, as its first character is the key: "C:\WINDOWS" is
    // remembered under 'C'.
    m_driveFolders[folder[0]] = folder;
    // SetDrive does not announce the drive, so this cannot lead back into DriveChosen.
    m_drvCBx->SetDrive(folder[0]);
    m_fileLBx->SetDirectory(folder);
    emit DirectoryChanged(folder);
}

// The box already shows the new drive when this runs. If neither the remembered folder nor the
// root can be opened, it is set back to the drive of the folder still listed.
void FilePane::DriveChosen(char letter)
{
    const auto known = m_driveFolders.find(letter);
    const std::string root{letter, ':', '\\'};
    // A remembered folder may have gone since; the root is tried next.
    if (known != m_driveFolders.end() && m_dirLBx->SetDirectory(known->second))
        return;
    // A drive whose folder cannot be read leaves the list where it was.
    if (!m_dirLBx->SetDirectory(root) && !m_dirLBx->Directory().empty())
        m_drvCBx->SetDrive(m_dirLBx->Directory()[0]);
}
