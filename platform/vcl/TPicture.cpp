#include "platform/vcl/TPicture.h"

#include "platform/context/PlatformContext.h"
#include "platform/dos/DosNamespace.h"
#include "platform/vcl/Exception.h"

#include <QImageReader>

namespace vcl {

QPixmap TPicture::LoadFromFile(std::string_view dosPath)
{
    const auto hostPath = platform::PlatformContext::Current().Dos().ToHost(dosPath);
    QImageReader reader(hostPath ? QString::fromStdString(hostPath->string()) : QString());
    QImage image;
    if (!hostPath || !reader.read(&image))
        throw Exception("Unable to load the picture " + std::string(dosPath));
    return QPixmap::fromImage(image);
}

} // namespace vcl
