#pragma once
// The Wallpaper page: the current wallpaper's name and the pick list of wallpapers whose check
// marks are the tile marks, with Add, Remove, View and Activate. The pick list shows and edits
// the dialog's wallpaper rows, its selection kept in step with their tile marks.
#include <QObject>
#include <QPoint>

#include <string>

class FileListBox;
class QLineEdit;
class QPushButton;
class QWidget;
class TPickList;
class TViewFrm;
class WallpaperList;
struct ProgramState;

class WallpaperPage : public QObject {
    Q_OBJECT
public:
    WallpaperPage(QWidget* destPage, WallpaperList& list, ProgramState& state, FileListBox* fileLBx);

    // The window View shows pictures in; without one View only checks its file.
    void SetViewFrm(TViewFrm* viewer) { m_viewFrm = viewer; }

    // Shows the rows again after they changed: each row selected when tiled.
    void ShowList();
    // The file-name part of WIN.INI's wallpaper.
    void ShowCurrentWallpaper(const std::string& path);

    void AddBMPBtnClick();
    void RemoveBMPBtnClick();
    void BMPLbxClick();
    bool BMPLbxDragOver(QObject* source) const;
    void BMPLbxDragDrop(QObject* source);
    void BMPLbxMouseDown(Qt::MouseButton button, QPoint point);
    void ActBMPBtnClick();
    void ViewBtnClick();
    // The file pane's clicks while this page is active.
    void FileLBxClick();
    void FileLBxDblClick() { AddBMPBtnClick(); }

    const std::string& ViewFileName() const { return m_viewFileName; }
    void ClearViewFileName() { m_viewFileName.clear(); }

    QLineEdit* WallEdt() const { return m_wallEdt; }
    TPickList* BMPLbx() const { return m_bmpLbx; }
    QPushButton* AddBMPBtn() const { return m_addBMPBtn; }
    QPushButton* RemoveBMPBtn() const { return m_removeBMPBtn; }
    QPushButton* ViewBtn() const { return m_viewBtn; }
    QPushButton* ActBMPBtn() const { return m_actBMPBtn; }

private:
    // The rows' tile marks from the list's selection.
    void TakeMarks();
    void EnableButtons(bool add, bool remove, bool view, bool activate);

    WallpaperList& m_list;
    ProgramState& m_state;
    FileListBox* m_fileLBx;
    TViewFrm* m_viewFrm = nullptr;
    std::string m_viewFileName;
    bool m_showing = false;
    QLineEdit* m_wallEdt;
    TPickList* m_bmpLbx;
    QPushButton* m_addBMPBtn;
    QPushButton* m_removeBMPBtn;
    QPushButton* m_viewBtn;
    QPushButton* m_actBMPBtn;
};
