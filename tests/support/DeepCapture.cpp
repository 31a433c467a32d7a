/*
 * Copies the root window of an X screen into a QImage without losing colour bits. Depth and Root
 * each open a Connection of their own for the length of the call; a null Screen in it means that
 * the server could not be reached. Root accepts only the two depths whose pixel layout it can take
 * over unchanged.
 */
#include "tests/support/DeepCapture.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace
{
struct Connection
{
    xcb_connection_t* Handle = nullptr;
    const xcb_screen_t* Screen = nullptr;

    Connection()
    {
        // xcb_connect returns an object even when it fails, so the error must be asked for
        // separately and the destructor disconnects in both cases.
        Handle = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(Handle) == 0)
            Screen = xcb_setup_roots_iterator(xcb_get_setup(Handle)).data;
    }
    ~Connection() { xcb_disconnect(Handle); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
};

void Fail(QString* pError, const QString& pText)
{
    if (pError != nullptr)
        *pError = pText;
}
} // namespace

namespace DeepCapture
{
int Depth()
{
    const Connection X;
    return X.Screen != nullptr ? X.Screen->root_depth : 0;
}

QImage Root(QString* pError)
{
    const Connection Server;
    if (Server.Screen == nullptr)
    {
        Fail(pError, QStringLiteral("the X server named by DISPLAY cannot be reached"));
        return QImage();
    }
    const int Depth = Server.Screen->root_depth;
    if (Depth != 24 && Depth != 30)
    {
        Fail(pError, QStringLiteral("the X screen has depth %1, not 24 or 30").arg(Depth));
        return QImage();
    }
    const int Width = Server.Screen->width_in_pixels;
    const int Height = Server.Screen->height_in_pixels;
    const xcb_get_image_cookie_t Cookie =
        xcb_get_image(Server.Handle, XCB_IMAGE_FORMAT_Z_PIXMAP, Server.Screen->root, 0, 0, uint16_t(Width),
                      uint16_t(Height), ~0u);
    // The reply is allocated with malloc and belongs to the caller, hence free as the deleter.
    const std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> Reply(
        xcb_get_image_reply(Server.Handle, Cookie, nullptr), &std::free);
    // Both depths come as 32 bits a pixel: r << 16 | g << 8 | b at 24, r << 20 | g << 10 | b at 30.
    if (Reply == nullptr || xcb_get_image_data_length(Reply.get()) < Width * Height * 4)
    {
        Fail(pError, QStringLiteral("the X server gave no image of %1 x %2").arg(Width).arg(Height));
        return QImage();
    }
    QImage Image(Width, Height, Depth == 30 ? QImage::Format_RGB30 : QImage::Format_RGB32);
    const auto* Pixels = reinterpret_cast<const quint32*>(xcb_get_image_data(Reply.get()));
    // The bits above the colours are undefined in the reply, and QImage expects them set: 2 bits
    // at depth 30, 8 at 24. White at depth 30 becomes 0x3FFFFFFF | 0xC0000000 = 0xFFFFFFFF.
    const quint32 Opaque = Depth == 30 ? 0xC0000000u : 0xFF000000u;
    for (int Y = 0; Y < Height; ++Y)
    {
        auto* Row = reinterpret_cast<quint32*>(Image.scanLine(Y));
        for (int X = 0; X < Width; ++X)
            Row[X] = Opaque | Pixels[qsizetype(Y) * Width + X];
    }
    return Image;
}
} // namespace DeepCapture
