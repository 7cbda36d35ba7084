#include "platform/host/desktop/WallpaperCache.h"

#include "platform/LogCategories.h"

#include <QCryptographicHash>
#include <QImage>
#include <QImageWriter>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace host {

namespace {

// Copies kept beside the one in use, so that going back to a recent picture writes nothing.
constexpr std::size_t kKeptCopies = 4;
// PNG's lightest compression: a 1920 x 1080 copy is written well inside the change's time.
constexpr int kPngQuality = 80;

std::uint32_t LittleEndian(std::string_view bytes, std::size_t at, std::size_t size)
{
    std::uint32_t value = 0;
    for (std::size_t i = size; i-- > 0;)
        value = value << 8 | std::uint8_t(bytes[at + i]);
    return value;
}

// The copy's name: the picture's path, time and size, so a changed file gets a new copy.
std::string CopyName(const std::filesystem::path& file)
{
    std::error_code error;
    const auto modified = std::filesystem::last_write_time(file, error).time_since_epoch().count();
    const auto size = error ? 0 : std::filesystem::file_size(file, error);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArrayView(file.native().data(), qsizetype(file.native().size())));
    hash.addData(QByteArray::number(qint64(modified)) + ':' + QByteArray::number(quint64(size)));
    return hash.result().toHex().left(32).toStdString() + ".png";
}

} // namespace

WallpaperCache::WallpaperCache(std::filesystem::path folder) : m_folder(std::move(folder)) {}

bool WallpaperCache::DesktopsRead(std::string_view head)
{
    if (head.size() < 2 || head.substr(0, 2) != "BM")
        return true;
    if (head.size() < 34)
        return false;
    // The OS/2 headers (12 and 64 bytes) and the 4-bit and run-length forms of the Windows one.
    const std::uint32_t headerSize = LittleEndian(head, 14, 4);
    const std::uint32_t bitCount = LittleEndian(head, 28, 2);
    const std::uint32_t compression = LittleEndian(head, 30, 4);
    const bool rle = compression == 1 || compression == 2;
    return headerSize >= 40 && headerSize != 64 && bitCount != 4 && !rle;
}

std::optional<std::filesystem::path> WallpaperCache::Readable(const std::filesystem::path& file, std::string_view head,
                                                              const QImage& picture)
{
    if (DesktopsRead(head))
        return file;
    const std::filesystem::path copy = m_folder / CopyName(file);
    std::error_code error;
    if (std::filesystem::is_regular_file(copy, error)) {
        // Marked as used now, so that pruning keeps it.
        std::filesystem::last_write_time(copy, std::filesystem::file_time_type::clock::now(), error);
        return copy;
    }
    auto written = Write(copy, picture);
    if (written)
        Prune();
    return written;
}

std::optional<std::filesystem::path> WallpaperCache::Write(const std::filesystem::path& copy, const QImage& picture)
{
    std::error_code error;
    std::filesystem::create_directories(m_folder, error);
    // Written under another name and renamed, so a desktop never reads half a file.
    const std::filesystem::path partial = copy.string() + ".part";
    QImageWriter writer(QString::fromStdString(partial.string()), "png");
    writer.setQuality(kPngQuality);
    if (error || !writer.write(picture)) {
        qCWarning(lcPicture) << "cannot write the wallpaper's copy" << copy.c_str() << ":" << writer.errorString();
        std::filesystem::remove(partial, error);
        return std::nullopt;
    }
    std::filesystem::rename(partial, copy, error);
    if (error) {
        qCWarning(lcPicture) << "cannot write the wallpaper's copy" << copy.c_str() << ":" << error.message().c_str();
        return std::nullopt;
    }
    return copy;
}

void WallpaperCache::Prune()
{
    std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> copies;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder, error))
        if (entry.path().extension() == ".png")
            copies.emplace_back(entry.last_write_time(error), entry.path());
    if (copies.size() <= kKeptCopies + 1)
        return;
    std::sort(copies.begin(), copies.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (auto old = copies.begin() + kKeptCopies + 1; old != copies.end(); ++old)
        std::filesystem::remove(old->second, error);
}

} // namespace host
