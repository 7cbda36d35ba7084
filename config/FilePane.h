#pragma once
// The file pane the three file pages share (SourceNbk "Page2"): the drive box feeding the
// directory list feeding the file list, the screen-saver description list lying over the file
// list, their captions, and the interval spin with its two caption lines.
#include <QWidget>

#include <map>
#include <string>

class DirectoryListBox;
class DriveComboBox;
class FileListBox;
class QLabel;
class QSpinBox;
class TLbxTabs;

class FilePane : public QWidget {
    Q_OBJECT
public:
    explicit FilePane(QWidget* parent);

    DriveComboBox* DrvCBx() const { return m_drvCBx; }
    DirectoryListBox* DirLBx() const { return m_dirLBx; }
    FileListBox* FileLBx() const { return m_fileLBx; }
    TLbxTabs* SSDescLbx() const { return m_ssDescLbx; }
    QLabel* FileListLbl() const { return m_fileListLbl; }
    QLabel* DirLbl() const { return m_dirLbl; }
    QLabel* SpinLbl1() const { return m_spinLbl1; }
    QLabel* SpinLbl2() const { return m_spinLbl2; }
    QSpinBox* TimerSpin() const { return m_timerSpin; }

    // Goes to the folder, or to the fallback when the folder is gone; false when neither exists.
    bool GoTo(const std::string& folder, const std::string& fallback);

signals:
    // The directory list went to another folder, by the user or by GoTo.
    void DirectoryChanged(const std::string& folder);

private:
    void DirectoryListChanged();
    void DriveChosen(char letter);

    DriveComboBox* m_drvCBx;
    DirectoryListBox* m_dirLBx;
    FileListBox* m_fileLBx;
    TLbxTabs* m_ssDescLbx;
    QLabel* m_fileListLbl;
    QLabel* m_dirLbl;
    QLabel* m_spinLbl1;
    QLabel* m_spinLbl2;
    QSpinBox* m_timerSpin;
    // The folder last shown on each drive, where choosing the drive again leads.
    std::map<char, std::string> m_driveFolders;
};
