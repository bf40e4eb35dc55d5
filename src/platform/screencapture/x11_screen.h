#pragma once
// The X11 side of the capture helper: the screen grabbed through shared
// memory (MIT-SHM) where the server offers it, else a plain get-image, on
// any true-colour screen (16, 24, 30 or 32 bits); the
// pointer drawn in through XFixes; a rectangle dragged on a frozen copy of
// the screen; a window picked with a click.

#include "screen_pixels.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <optional>

struct xcb_connection_t;
struct xcb_extension_t;
struct xcb_screen_t;

namespace ScreenCapture {

class X11Screen {
public:
    // Opens `display` (DISPLAY when null); see isOpen() and error().
    explicit X11Screen(const char* display = nullptr);
    ~X11Screen();
    X11Screen(const X11Screen&) = delete;
    X11Screen& operator=(const X11Screen&) = delete;

    bool isOpen() const { return m_screen != nullptr; }
    const QString& error() const { return m_error; }
    QSize size() const;

    // The whole screen as it is now, or a null image with error() set.
    QImage grab();
    // True when the last grab went through shared memory.
    bool usedSharedMemory() const { return m_usedShm; }
    // Draws the pointer's current picture into `image` at its place.
    void drawCursor(QImage& image);

    // The user drags a rectangle over the screen, shown frozen under a
    // crosshair pointer; Esc, or a release where the press was, cancels.
    std::optional<QRect> pickRectangle();
    // The user clicks a window; its frame on screen, without the shadow its
    // client draws when `noShadow`. Esc, or a click on the desktop, cancels.
    std::optional<QRect> pickWindow(bool noShadow);

    // 72 times the desktop's scale factor (1 or 2, from Xft.dpi).
    int dotsPerInch();

private:
    bool checkVisual();
    bool hasExtension(xcb_extension_t* extension);
    QImage grabShared();
    QImage grabPlain();
    unsigned createCrosshair();
    bool grabInput(unsigned window, unsigned cursor);
    void ungrabInput();
    bool isEscape(unsigned char keycode);
    unsigned atom(const char* name);
    unsigned findClient(unsigned window, int depth);

    xcb_connection_t* m_c = nullptr;
    xcb_screen_t* m_screen = nullptr;
    QString m_error;
    bool m_usedShm = false;
    ScreenPixels::Layout m_layout;
};

} // namespace ScreenCapture
