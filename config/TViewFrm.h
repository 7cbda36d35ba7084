#pragma once
// The image viewer of the wallpaper page: an ordinary sizeable window that scrolls its picture.
#include <QWidget>

class QLabel;

class TViewFrm : public QWidget {
    Q_OBJECT
public:
    TViewFrm();

    QLabel* BMPImage() const { return m_image; }

private:
    QLabel* m_image;
};
