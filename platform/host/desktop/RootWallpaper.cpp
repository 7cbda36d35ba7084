/*
 * Paints the desktop picture into a server-side pixmap and makes that the root window's
 * background. Paint checks that the root's pixel format matches what Compose produces, uploads the
 * composed image through PutImage, releases the pixmap of the previous change, and publishes the
 * new one in two root properties. The pixmap must survive the connection that made it, so the
 * retain mode is set before the function lets that connection go.
 */
#include "platform/host/desktop/RootWallpaper.h"

#include "platform/LogCategories.h"
#include "platform/host/desktop/WallpaperLayout.h"
#include "platform/host/desktop/X11Connection.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace host {

namespace {

// The screen's picture in the server's 32-bit pixel layout (little-endian B, G, R, unused).
QImage Compose(const QImage& picture, bool tiled, QRgb background, int width, int height,
               const std::vector<QRect>& monitors)
{
    QImage screen(width, height, QImage::Format_RGB32);
    screen.fill(background);
    QPainter painter(&screen);
    for (const WallpaperPlacement& place : WallpaperLayout::Place(screen.size(), monitors, picture.size(), tiled)) {
        // The clip keeps a picture larger than its area from spilling onto a neighbouring monitor.
        painter.setClipRect(place.area);
        if (place.tiled) {
            // Tiles are counted from the placement's origin; without this they would line up with
            // the image's top left corner.
            painter.setBrushOrigin(place.origin);
            painter.fillRect(place.area, QBrush(picture));
        } else {
            painter.drawImage(place.origin, picture);
        }
    }
    return screen;
}

// The image layout above is the server's when pixels of this depth take 32 bits, low byte first.
bool TakesThirtyTwoBitPixels(xcb_connection_t* c, std::uint8_t depth)
{
    const xcb_setup_t* setup = xcb_get_setup(c);
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST)
        return false;
    for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem; xcb_format_next(&formats))
        if (formats.data->depth == depth)
            return formats.data->bits_per_pixel == 32;
    return false;
}

// Sends the image in bands of rows that each fit one request.
void PutImage(xcb_connection_t* c, xcb_pixmap_t pixmap, std::uint8_t depth, const QImage& image)
{
    xcb_gcontext_t gc = xcb_generate_id(c);
    xcb_create_gc(c, gc, pixmap, 0, nullptr);
    const std::uint32_t rowBytes = std::uint32_t(image.width()) * 4;
    // The limit is counted in units of four bytes; 64 bytes are kept back for the request's own
    // header. With a limit of 65535 units and a width of 1920, 262076 / 7680 gives bands of 34
    // rows.
    const std::uint32_t requestBytes = xcb_get_maximum_request_length(c) * 4 - 64;
    // At least one row, since a band of 0 would never advance the loop.
    const int band = std::max(1, int(requestBytes / rowBytes));
    for (int y = 0; y < image.height(); y += band) {
        const int rows = std::min(band, image.height() - y);
        // Rows of 32-bit pixels have no padding between them, so a whole band can be sent from its
        // first row's address.
        xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc, std::uint16_t(image.width()), std::uint16_t(rows), 0,
                      std::int16_t(y), 0, depth, rowBytes * std::uint32_t(rows), image.constScanLine(y));
    }
    xcb_free_gc(c, gc);
}

} // namespace

void RootWallpaper::Paint(const QImage& picture, bool tiled, QRgb background, const std::vector<QRect>& monitors)
{
    const auto x = X11Connection::Open();
    if (!x)
        return;
    xcb_connection_t* c = x->Connection();
    const xcb_window_t root = x->Root();
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, root), nullptr);
    if (!geometry) {
        qCWarning(lcX11) << "wallpaper not painted: the root window's geometry was refused";
        return;
    }
    const int width = geometry->width;
    const int height = geometry->height;
    const std::uint8_t depth = geometry->depth;
    // The reply is the caller's to free, so its fields are copied out first.
    std::free(geometry);
    if (!TakesThirtyTwoBitPixels(c, depth)) {
        qCWarning(lcX11) << "wallpaper not painted: the root's depth" << depth << "takes no 32-bit pixels";
        return;
    }

    const xcb_pixmap_t pixmap = xcb_generate_id(c);
    xcb_create_pixmap(c, depth, pixmap, root, std::uint16_t(width), std::uint16_t(height));
    PutImage(c, pixmap, depth, Compose(picture, tiled, background, width, height, monitors));

    // A retained pixmap named in both properties was left by the last change: its client's
    // resources go now.
    const xcb_atom_t rootPixmap = x->Atom(XAtom::_XROOTPMAP_ID);
    const xcb_atom_t setRootPixmap = x->Atom(XAtom::ESETROOT_PMAP_ID);
    const auto shown = x->GetProperty(root, rootPixmap, XCB_ATOM_PIXMAP, 1);
    const auto left = x->GetProperty(root, setRootPixmap, XCB_ATOM_PIXMAP, 1);
    const auto shownId = shown ? X11Connection::FirstValue(*shown, XCB_ATOM_PIXMAP) : std::nullopt;
    const auto leftId = left ? X11Connection::FirstValue(*left, XCB_ATOM_PIXMAP) : std::nullopt;
    // Both properties must name the same pixmap. XCB_NONE is excluded because killing client 0
    // means every client retained as temporary.
    if (shownId && leftId && *shownId == *leftId && *leftId != XCB_NONE)
        xcb_kill_client(c, *leftId);

    xcb_change_window_attributes(c, root, XCB_CW_BACK_PIXMAP, &pixmap);
    // A new background shows only where the window is cleared; zero width and height reach to its
    // far edges.
    xcb_clear_area(c, 0, root, 0, 0, 0, 0);
    x->SetProperty(root, rootPixmap, XCB_ATOM_PIXMAP, 32, 1, &pixmap);
    x->SetProperty(root, setRootPixmap, XCB_ATOM_PIXMAP, 32, 1, &pixmap);
    // By default the server frees a client's pixmaps when it disconnects, and the properties would
    // then name a pixmap that is gone.
    xcb_set_close_down_mode(c, XCB_CLOSE_DOWN_RETAIN_PERMANENT);
    x->Sync();
}

} // namespace host
