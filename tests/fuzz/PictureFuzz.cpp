// A wallpaper file can hold any bytes: it reads as a picture with a size, or as none, and never
// takes the reader out of bounds. The readers are Qt's, chosen by the bytes (BMP in every depth
// and run-length form, PNG, JPEG, ...). They carry no coverage of their own, so most inputs edit
// a valid bitmap instead of starting from nothing: the first byte picks the form (or raw bytes),
// each following three bytes are an offset (low byte first) and the byte put there, and a byte
// left over cuts the file.
#include "platform/host/desktop/PictureFile.h"
#include "tests/support/BmpFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

using testsupport::BmpCompression;

std::string Template(std::uint8_t form)
{
    testsupport::IndexedPicture picture{7, 5, {0x000000, 0xFF0000, 0x00FF00, 0x0000FF}, {}};
    for (int i = 0; i < 35; ++i)
        picture.pixels.push_back(std::uint8_t(i / 3 % 4));
    switch (form % 4) {
    case 0:
        return testsupport::BmpBytes(picture, 4);
    case 1:
        return testsupport::BmpBytes(picture, 8);
    case 2:
        return testsupport::BmpBytes(picture, 4, BmpCompression::Rle4);
    default:
        return testsupport::BmpBytes(picture, 8, BmpCompression::Rle8);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    std::string file;
    if (data[0] >= 0xF0) {
        file.assign(reinterpret_cast<const char*>(data + 1), size - 1);
    } else {
        file = Template(data[0]);
        std::size_t i = 1;
        for (; i + 2 < size; i += 3)
            file[std::size_t(data[i] | data[i + 1] << 8) % file.size()] = char(data[i + 2]);
        if (i < size)
            file.resize(file.size() * data[i] / 256);
    }
    QByteArray bytes = QByteArray::fromStdString(file);
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    const QImage picture = host::PictureFile::Read(device);
    if (!picture.isNull() && (picture.width() <= 0 || picture.height() <= 0))
        std::abort();
    return 0;
}
