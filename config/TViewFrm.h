#pragma once
// The image viewer of the wallpaper page: a sizeable form of the program's own frame that scrolls
// its picture, shown beside the dialog and closed with Escape.
#include "platform/vcl/TForm.h"

#include <string>

class PictureView;

class TViewFrm : public vcl::TForm {
    Q_OBJECT
public:
    TViewFrm();

    // Loads the picture (raising vcl::Exception when it is none, with the viewer left as it
    // was), sizes the client area to it, up to the screen less 150 pixels where it is as large as
    // the screen, and no narrower than its caption needs for the file's name; names the window
    // after the file and shows it at the screen's centre in front.
    void View(const std::string& fileName, int screenWidth, int screenHeight);

    PictureView* BMPImage() const { return m_image; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    PictureView* m_image;
};
