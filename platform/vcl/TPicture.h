#pragma once
// The class library's picture: loads a picture file named by its DOS path with Qt's image
// readers (bitmaps in all their depths, and whatever else the readers know).
#include <QPixmap>

#include <string_view>

namespace vcl {

class TPicture {
public:
    // The picture of the file; raises vcl::Exception when the file is missing or no picture.
    static QPixmap LoadFromFile(std::string_view dosPath);
};

} // namespace vcl
