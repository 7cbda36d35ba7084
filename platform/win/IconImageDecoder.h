#pragma once
// One icon image as stored in .ICO files and RT_ICON resources: a PNG stream, or a device-
// independent bitmap without file header whose height counts the colour (XOR) bitmap and the
// AND mask below it.
#include "platform/win/ByteReader.h"

#include <QImage>

namespace win {

class IconImageDecoder {
public:
    static constexpr int kIconSize = 32;

    // The image in ARGB32, transparent where the AND mask (or a 32-bit image's alpha) says so;
    // a null image when the bytes are no usable icon image.
    static QImage Decode(Bytes image);
    // The image as an icon is drawn: kIconSize square, scaled to fit and centred.
    static QImage ToIconSize(const QImage& image);

private:
    static QImage DecodeDib(Bytes image);
};

} // namespace win
