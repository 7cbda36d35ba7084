#pragma once
// The System Sounds page: the outline of events and their waves, Add and Remove, and the preview
// player. The outline shows the dialog's sounds outline rows, and Add and Remove change those
// rows first; rows are numbered depth-first from 0, collapsed ones included.
#include <QObject>
#include <QPoint>

#include <string>

class FileListBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class RecessedLabel;
class SoundOutline;
struct ProgramState;

namespace vcl {
class TMediaPlayer;
}

class SoundsPage : public QObject {
    Q_OBJECT
public:
    SoundsPage(QWidget* destPage, SoundOutline& outline, const ProgramState& state, FileListBox* fileLBx);

    // Shows the outline's rows again after they changed.
    void ShowOutline();
    // Without wave output: the outline silver and disabled, Add, Remove and the player disabled,
    // and the caption in red saying why.
    void ShowSoundUnavailable(bool newerWindows);

    // The outline's selected row, or before any is selected the top row in view; -1 when none.
    int SelectedRow() const;

    void AddWavBtnClick();
    void RemoveWavBtnClick();
    void SysSndOlnClick();
    // The row under the point (in the outline's viewport) becomes the selected row; only a drag
    // from the file list is taken.
    bool SysSndOlnDragOver(QObject* source, QPoint point);
    void SysSndOlnDragDrop(QObject* source, QPoint point);
    // The file pane while this page is active; FileLBxChange raises the player's error.
    void FileLBxClick();
    void FileLBxChange();
    void FileLBxDblClick() { AddWavBtnClick(); }

    RecessedLabel* SysSndLbl() const { return m_sysSndLbl; }
    QTreeWidget* SysSndOln() const { return m_sysSndOln; }
    QPushButton* AddWavBtn() const { return m_addWavBtn; }
    QPushButton* RemoveWavBtn() const { return m_removeWavBtn; }
    vcl::TMediaPlayer* WavPrev() const { return m_wavPrev; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A row of the outline: an event row at the top level, a wave row under its event.
    QTreeWidgetItem* MakeRow(QTreeWidgetItem* event, const std::string& text);
    int RowOf(const QTreeWidgetItem* item) const;
    QTreeWidgetItem* ItemOf(int row) const;
    // Makes the row current without it counting as a click.
    void Select(QTreeWidgetItem* item);
    void CurrentRowChanged();

    SoundOutline& m_outline;
    const ProgramState& m_state;
    FileListBox* m_fileLBx;
    RecessedLabel* m_sysSndLbl;
    QTreeWidget* m_sysSndOln;
    QPushButton* m_addWavBtn;
    QPushButton* m_removeWavBtn;
    QLabel* m_wavPrevLbl;
    vcl::TMediaPlayer* m_wavPrev;
    // Set while the page itself moves the current row.
    bool m_selecting = false;
    // A press that made its row current has had its click already.
    bool m_pressClicked = false;
};
