#pragma once
// The image viewer of the wallpaper page: an ordinary sizeable window that scrolls its picture.
#include <QWidget>

class PictureView;

class TViewFrm : public QWidget {
    Q_OBJECT
public:
    TViewFrm();

    PictureView* BMPImage() const { return m_image; }

private:
    PictureView* m_image;
};
