/*
 * Recognises a file by its first bytes and turns the icons in it into drawable images. The
 * constructor settles the kind and reads the directories, while .ICO and module images are decoded
 * again on each request; a picture is decoded once, up front. For an icon with several images, the
 * best ranked one that decodes is used. The extractor keeps views into the caller's bytes, not
 * copies.
 */
#include "platform/win/IconExtractor.h"

#include "platform/win/IconImageDecoder.h"
#include "platform/win/NeResourceReader.h"
#include "platform/win/PeResourceReader.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include <cstring>

namespace win {

namespace {

constexpr std::uint64_t kNewHeaderField = 0x3C;
// The images tried in order of preference before giving up: a forged directory of thousands
// of broken entries must not cost thousands of decodes.
constexpr std::size_t kMaxAttempts = 8;

bool StartsWith(Bytes bytes, const char* magic)
{
    // The length ends at the first zero byte, so a magic that contains zeros, such as the PE
    // signature, cannot be tested here.
    const std::size_t size = std::strlen(magic);
    return bytes.size() >= size && std::memcmp(bytes.data(), magic, size) == 0;
}

bool IsPictureFormat(const QByteArray& format)
{
    return format == "png" || format == "xpm" || format == "svg" || format == "svgz";
}

// A PNG, XPM or SVG picture drawn as an icon; null for anything else. Vector pictures are
// rendered at the icon size rather than scaled afterwards.
QImage ReadPicture(Bytes file)
{
    // The array only points at the file's bytes; the picture is fully decoded before this function
    // returns, so no image depends on them.
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(file.data()), qsizetype(file.size()));
    QBuffer buffer(&data);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    const QByteArray format = QImageReader::imageFormat(&buffer);
    if (!IsPictureFormat(format))
        return {};
    QImageReader reader(&buffer, format);
    if (format.startsWith("svg")) {
        const QSize natural = reader.size();
        // A 200 × 100 drawing is rendered at 32 × 16, which ToIconSize then only has to centre.
        if (natural.isValid() && !natural.isEmpty())
            reader.setScaledSize(natural.scaled(IconImageDecoder::kIconSize, IconImageDecoder::kIconSize,
                                                Qt::KeepAspectRatio));
    }
    return IconImageDecoder::ToIconSize(reader.read());
}

} // namespace

IconExtractor::IconExtractor(Bytes file) : m_file(file)
{
    // The first match decides: an MZ file without icons stays a Program and is not tried as a
    // picture. The ELF literal is split because E is a hex digit and would be read as part of the
    // \x7F escape.
    if (StartsWith(file, "MZ")) {
        m_kind = Kind::Program;
        ReadModule();
    } else if (StartsWith(file, "\x7F" "ELF") || StartsWith(file, "#!")) {
        m_kind = Kind::Program;
    } else if (auto entries = IcoReader::ReadIconFile(file)) {
        m_kind = Kind::IconFile;
        m_fileEntries = std::move(*entries);
    } else {
        m_picture = ReadPicture(file);
        if (!m_picture.isNull())
            m_kind = Kind::Picture;
    }
}

void IconExtractor::ReadModule()
{
    const ByteReader in(m_file);
    // A plain DOS program has no new header: the field then points at anything or nowhere.
    const auto newHeader = in.U32(kNewHeaderField);
    // Leaving early keeps the resources empty, so the file is still a Program but counts no icons.
    if (!newHeader)
        return;
    const auto signature = in.Slice(*newHeader, 4);
    if (!signature)
        return;
    if ((*signature)[0] == 'N' && (*signature)[1] == 'E')
        m_resources = NeResourceReader::ReadIcons(m_file, *newHeader);
    else if (std::memcmp(signature->data(), "PE\0\0", 4) == 0)
        m_resources = PeResourceReader::ReadIcons(m_file, *newHeader);
}

int IconExtractor::Count() const
{
    switch (m_kind) {
    // The entries are one icon in several sizes, so they count as one.
    case Kind::IconFile: return m_fileEntries.empty() ? 0 : 1;
    case Kind::Picture: return 1;
    // Groups are counted without being read, so Image can still be null for an index below this
    // count.
    case Kind::Program: return int(m_resources.groups.size());
    case Kind::Other: break;
    }
    return 0;
}

QImage IconExtractor::Image(int index) const
{
    // ModuleIcon indexes the groups directly and relies on this range check.
    if (index < 0 || index >= Count())
        return {};
    switch (m_kind) {
    case Kind::IconFile: return FileIcon();
    case Kind::Picture: return m_picture;
    case Kind::Program: return ModuleIcon(index);
    case Kind::Other: break;
    }
    return {};
}

QImage IconExtractor::FileIcon() const
{
    const auto order = IcoReader::Preference(m_fileEntries, IconImageDecoder::kIconSize);
    // An entry whose image starts outside the file uses up one of the attempts too.
    for (std::size_t n = 0; n < order.size() && n < kMaxAttempts; ++n) {
        const std::size_t i = order[n];
        const auto image = IcoReader::ImageOf(m_file, m_fileEntries[i]);
        if (!image)
            continue;
        QImage decoded = IconImageDecoder::Decode(*image);
        if (!decoded.isNull())
            return IconImageDecoder::ToIconSize(decoded);
    }
    return {};
}

QImage IconExtractor::ModuleIcon(int index) const
{
    const auto entries = IcoReader::ReadGroup(m_resources.groups[std::size_t(index)]);
    if (!entries)
        return {};
    const auto order = IcoReader::Preference(*entries, IconImageDecoder::kIconSize);
    for (std::size_t n = 0; n < order.size() && n < kMaxAttempts; ++n) {
        const std::size_t i = order[n];
        // A group may name an id that has no RT_ICON data; the next best entry is tried instead.
        const auto icon = m_resources.icons.find((*entries)[i].id);
        if (icon == m_resources.icons.end())
            continue;
        QImage decoded = IconImageDecoder::Decode(icon->second);
        if (!decoded.isNull())
            return IconImageDecoder::ToIconSize(decoded);
    }
    return {};
}

} // namespace win
