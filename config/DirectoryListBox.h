#pragma once
// The directory list of the file pane, as Windows 3.1 draws it: the root and each folder down
// to the current one as open folders, indented step by step, then the current folder's
// subfolders as closed ones. A double-click (or Enter) on a row goes there.
#include <QListWidget>

#include <string>

class DirectoryListBox : public QListWidget {
    Q_OBJECT
public:
    explicit DirectoryListBox(QWidget* parent);

    // The current folder in DOS form ("C:\WINDOWS"); empty before the first SetDirectory.
    const std::string& Directory() const { return m_directory; }
    // Goes to the folder and announces it; false, staying where it is, when it is no existing folder.
    bool SetDirectory(const std::string& dosPath);

signals:
    void DirectoryChanged();

private:
    void Fill();

    std::string m_directory;
};
