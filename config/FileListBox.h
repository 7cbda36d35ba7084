#pragma once
// The file list of the file pane: the files of a folder that match the mask, by name in lower
// case as Windows 3.1 lists them. Rows can be dragged to the pages' lists. While focused with no
// current row, as after a refill, the first row carries the focus rectangle, as a list box's caret.
#include <QListWidget>

#include <string>
#include <vector>

class FileListBox : public QListWidget {
    Q_OBJECT
public:
    explicit FileListBox(QWidget* parent);

    const std::string& Directory() const { return m_directory; }
    void SetDirectory(const std::string& dosFolder);
    const std::string& Mask() const { return m_mask; }
    void SetMask(const std::string& mask);

    // The names listed, in their host spelling, in the list's order.
    const std::vector<std::string>& FileNames() const { return m_names; }
    // The current file with its full DOS path; empty when there is none.
    std::string FileName() const;

    // Reads the folder again.
    void Update();

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    std::string m_directory;
    std::string m_mask = "*.*";
    std::vector<std::string> m_names;
};
