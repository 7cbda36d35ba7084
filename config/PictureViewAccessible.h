#pragma once
// A PictureView on the accessibility bus: an image, named by the file it shows.
#include <QAccessibleWidget>

class PictureView;

class PictureViewAccessible : public QAccessibleWidget {
public:
    explicit PictureViewAccessible(PictureView* view);
};
