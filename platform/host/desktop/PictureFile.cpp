#include "platform/host/desktop/PictureFile.h"

#include "platform/LogCategories.h"
#include "platform/dos/RegularFile.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <chrono>

namespace host {

namespace {

// A picture larger than this is none; one that takes longer to read (a stalled mount) is given up.
constexpr std::size_t kMaxPictureBytes = 256u << 20;
constexpr std::chrono::milliseconds kPictureWait{1000};

} // namespace

QImage PictureFile::Read(QIODevice& device)
{
    QImageReader reader(&device);
    QImage picture = reader.read();
    if (picture.isNull())
        qCWarning(lcPicture) << "not a picture:" << reader.errorString();
    return picture;
}

QImage PictureFile::Read(const std::filesystem::path& file, std::string* head)
{
    auto bytes = dos::RegularFile::ReadWithin(file, kMaxPictureBytes, kPictureWait);
    if (!bytes) {
        qCWarning(lcPicture) << "wallpaper" << file.c_str() << "is no regular file read in time";
        return QImage();
    }
    if (head)
        *head = bytes->substr(0, kHeadBytes);
    QByteArray data = QByteArray::fromStdString(*bytes);
    bytes.reset();
    QBuffer device(&data);
    device.open(QIODevice::ReadOnly);
    return Read(device);
}

} // namespace host
