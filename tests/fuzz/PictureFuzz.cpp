// A wallpaper file can hold any bytes: it reads as a picture with a size, or as none, and never
// takes the reader out of bounds. The readers are Qt's, chosen by the bytes (BMP in every depth
// and run-length form, PNG, JPEG, ...).
#include "platform/host/desktop/DesktopWallpaper.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    const QImage picture = host::DesktopWallpaper::ReadPicture(device);
    if (!picture.isNull() && (picture.width() <= 0 || picture.height() <= 0))
        std::abort();
    return 0;
}
