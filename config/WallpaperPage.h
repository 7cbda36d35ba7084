#pragma once
// The Wallpaper page: the current wallpaper's name and the wallpaper list with its tile marks,
// with Add, Remove, View and Activate. The list shows the dialog's wallpaper rows.
#include <QObject>

#include <string>

class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;
class WallpaperList;

class WallpaperPage : public QObject {
    Q_OBJECT
public:
    WallpaperPage(QWidget* destPage, const WallpaperList& list);

    // Shows the rows again after they changed: each by its file name, checked when tiled.
    void ShowList();
    // The file-name part of WIN.INI's wallpaper, in lower case.
    void ShowCurrentWallpaper(const std::string& path);

    QLineEdit* WallEdt() const { return m_wallEdt; }
    QListWidget* BMPLbx() const { return m_bmpLbx; }
    QPushButton* AddBMPBtn() const { return m_addBMPBtn; }
    QPushButton* RemoveBMPBtn() const { return m_removeBMPBtn; }
    QPushButton* ViewBtn() const { return m_viewBtn; }
    QPushButton* ActBMPBtn() const { return m_actBMPBtn; }

private:
    const WallpaperList& m_list;
    QLineEdit* m_wallEdt;
    QListWidget* m_bmpLbx;
    QPushButton* m_addBMPBtn;
    QPushButton* m_removeBMPBtn;
    QPushButton* m_viewBtn;
    QPushButton* m_actBMPBtn;
};
