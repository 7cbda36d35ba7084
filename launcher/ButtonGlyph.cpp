/*
 * Composes the button's picture on a fixed work square and scales it to the requested size
 * afterwards, so that icon and bevel stretch together. MakeButtonGlyph picks one of two icon
 * loaders by the file's extension, draws the icon on the background, lays the bevel around it,
 * scales, and sets the marker pixel last.
 */
#include "launcher/ButtonGlyph.h"

#include "platform/win/Shell.h"
#include "platform/win/System.h"

#include <QPainter>

#include <algorithm>
#include <cctype>

namespace {

// A 32-pixel icon with a one-pixel bevel on each side.
constexpr int kWork = 34;
constexpr win::COLORREF kWhite = 0x00FFFFFF;
// The bottom-left pixel the button treats as its transparent colour.
constexpr win::COLORREF kMarker = 0x0000FF4A;

// A COLORREF has red in its low byte where a QRgb has blue, so the channels are taken apart:
// 0x0000FF4A is red 0x4A, green 0xFF, blue 0.
QRgb ToRgb(win::COLORREF color)
{
    return qRgb(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

// The extension from the last "." after the last "\" or ":", dot included, in upper case.
std::string UpperExtension(const std::string& file)
{
    // The separator is needed to ignore a dot in a directory name: "C:\A.B\PROG" has no extension,
    // while "C:\A.B\prog.ico" gives ".ICO".
    const std::size_t separator = file.find_last_of("\\:");
    const std::size_t dot = file.find_last_of('.');
    if (dot == std::string::npos || (separator != std::string::npos && dot < separator))
        return {};
    std::string extension = file.substr(dot);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    return extension;
}

// Releases the icon handle however the glyph making ends.
struct IconHandle {
    win::HICON icon;
    ~IconHandle()
    {
        // Values up to kNotAnIconFile are answers of the loader, not handles, and must not be
        // destroyed.
        if (icon > win::kNotAnIconFile)
            win::DestroyIcon(icon);
    }
};

} // namespace

std::optional<QImage> MakeButtonGlyph(win::HINSTANCE instance, const std::string& iconFile, std::int16_t index,
                                      std::int16_t size, win::COLORREF background)
{
    if (size <= 0)
        return std::nullopt;
    const IconHandle icon{UpperExtension(iconFile) == ".ICO"
                              ? win::LoadIconFromFile(iconFile.c_str())
                              : win::ExtractIcon(instance, iconFile.c_str(), win::UINT(index))};
    if (icon.icon == 0)
        return std::nullopt;

    QImage work(kWork, kWork, QImage::Format_RGB32);
    work.fill(ToRgb(background));
    // The "not an icon file" answer draws nothing: the picture is the bevelled background alone.
    if (const QImage* image = win::IconImage(icon.icon)) {
        QPainter painter(&work);
        painter.drawImage(QRect(1, 1, 32, 32), *image);
    }

    const QRgb white = ToRgb(kWhite);
    // A white edge would vanish against white, so grey is used when both top corners of the icon
    // area are white. The pixels are read after the icon is drawn, so its own corners count.
    const QRgb light = work.pixel(1, 1) == white && work.pixel(32, 1) == white
                           ? ToRgb(win::GetSysColor(win::COLOR_GRAYTEXT))
                           : white;
    const QRgb shadow = ToRgb(win::GetSysColor(win::COLOR_BTNSHADOW));
    for (int k = 0; k < kWork; ++k) {
        work.setPixel(0, k, light);
        work.setPixel(k, 0, light);
        work.setPixel(kWork - 1, k, shadow);
        work.setPixel(k, kWork - 1, shadow);
    }

    QImage result = work.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // Set after scaling, so that the marker stays exactly one pixel at every size.
    result.setPixel(0, size - 1, ToRgb(kMarker));
    return result;
}
