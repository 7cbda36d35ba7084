#pragma once
// The image viewer of the wallpaper page: an ordinary sizeable window that scrolls its picture,
// shown beside the dialog and closed with Escape.
#include <QWidget>

#include <string>

class PictureView;

class TViewFrm : public QWidget {
    Q_OBJECT
public:
    TViewFrm();

    // Loads the picture (raising vcl::Exception when it is none, with the viewer left as it
    // was), sizes the client area to it, up to the screen less 150 pixels where it is as large as
    // the screen, names the window after the file and shows it at the screen's centre in front.
    void View(const std::string& fileName, int screenWidth, int screenHeight);

    PictureView* BMPImage() const { return m_image; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    PictureView* m_image;
};
