/*
 * Maps a DOS path to a host file, reads it whole into memory and decodes it there; an unmapped
 * path, an unreadable file and a failed decode all end in the same exception.
 */
#include "platform/vcl/TPicture.h"

#include "platform/context/PlatformContext.h"
#include "platform/dos/DosNamespace.h"
#include "platform/dos/RegularFile.h"
#include "platform/vcl/Exception.h"

#include <QBuffer>
#include <QImageReader>

namespace {

// Larger files are no picture the viewer shows.
constexpr std::size_t kMaxBytes = 256u << 20;

} // namespace

namespace vcl {

QPixmap TPicture::LoadFromFile(std::string_view dosPath)
{
    const auto hostPath = platform::PlatformContext::Current().Dos().ToHost(dosPath);
    dos::RegularFile file = dos::RegularFile::Open(hostPath.value_or(std::filesystem::path()));
    const auto bytes = file.IsOpen() ? file.ReadAll(kMaxBytes) : std::nullopt;
    QByteArray data = bytes ? QByteArray(bytes->data(), qsizetype(bytes->size())) : QByteArray();
    // The buffer refers to data without copying it, so data must outlive it.
    QBuffer buffer(&data);
    QImage image;
    // The reader sees no file name, so the content decides the format, not the extension.
    if (!bytes || !buffer.open(QIODevice::ReadOnly) || !QImageReader(&buffer).read(&image))
        throw Exception("Unable to load the picture " + std::string(dosPath));
    return QPixmap::fromImage(image);
}

} // namespace vcl
