#pragma once
// A private X server for one test suite: Xvfb on the first free display
// number (it picks it itself: -displayfd), with a test pattern on its root
// window, and the synthetic input of xdotool. Tests skip themselves, saying
// why, only where no server can start.

#include <QImage>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

class Xvfb {
public:
    // `options` go to the server as they stand ("-extension", "MIT-SHM");
    // `depth` is the screen's (16, 24, 30 are true colour, 8 pseudo-colour).
    explicit Xvfb(QSize size, const QStringList& options = {}, int depth = 24) : m_size(size)
    {
        if (QStandardPaths::findExecutable("Xvfb").isEmpty()) {
            whyNot = "Xvfb is not installed (Debian package xvfb)";
            return;
        }
        m_server.start("Xvfb", QStringList{"-displayfd", "1", "-screen", "0",
                                           QString("%1x%2x%3").arg(size.width()).arg(size.height()).arg(depth), "-nolisten",
                                           "tcp"}
                                   + options);
        QByteArray number;
        while (!number.contains('\n') && m_server.waitForReadyRead(10000))
            number += m_server.readAllStandardOutput();
        if (!number.contains('\n')) {
            whyNot = "Xvfb did not start: " + QString::fromLocal8Bit(m_server.readAllStandardError());
            return;
        }
        display = ':' + QString::fromLatin1(number.trimmed());
        m_c = xcb_connect(display.toLatin1().constData(), nullptr);
        if (xcb_connection_has_error(m_c))
            whyNot = "cannot connect to Xvfb on " + display;
        else
            m_screen = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data;
        if (m_screen)
            findVisual();
    }
    ~Xvfb()
    {
        if (m_c)
            xcb_disconnect(m_c);
        m_server.kill();
        m_server.waitForFinished();
    }

    bool running() const { return whyNot.isEmpty(); }

    // An X11 session on this server only.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", display);
        env.remove("WAYLAND_DISPLAY");
        env.insert("XDG_SESSION_TYPE", "x11");
        return env;
    }

    // The pattern the root window shows: every pixel told apart by its place.
    static QRgb pattern(int x, int y) { return qRgb(x % 256, y % 256, (x / 256 * 60 + y / 256 * 120 + 30) % 256); }
    QImage patternImage() const
    {
        QImage img(m_size, QImage::Format_RGB32);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                img.setPixel(x, y, pattern(x, y));
        return img;
    }
    // The pattern as a true-colour screen of fewer bits a channel shows it,
    // each channel spread back over 0..255.
    QImage shownPattern() const
    {
        QImage img = patternImage();
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QRgb p = img.pixel(x, y);
                const auto back = [](int v, int max) { return (v * 255 + max / 2) / max; };
                int c[3] = {qRed(p), qGreen(p), qBlue(p)};
                for (int i = 0; i < 3; ++i)
                    c[i] = back(level(c[i], m_max[i]), m_max[i]);
                img.setPixel(x, y, qRgb(c[0], c[1], c[2]));
            }
        return img;
    }
    // Puts the pattern on the root window, in the screen's own pixels.
    void showPattern()
    {
        const QImage img = patternImage();
        const xcb_pixmap_t pix = xcb_generate_id(m_c);
        xcb_create_pixmap(m_c, m_screen->root_depth, pix, m_screen->root, uint16_t(img.width()), uint16_t(img.height()));
        const xcb_gcontext_t gc = xcb_generate_id(m_c);
        xcb_create_gc(m_c, gc, pix, 0, nullptr);
        const int bytes = m_bitsPerPixel / 8;
        const int stride = (img.width() * bytes + 3) / 4 * 4;
        constexpr int kRows = 32; // each request well under the server's limit
        for (int y = 0; y < img.height(); y += kRows) {
            const int rows = std::min(kRows, img.height() - y);
            QByteArray pixels(stride * rows, '\0');
            for (int r = 0; r < rows; ++r)
                for (int x = 0; x < img.width(); ++x) {
                    const QRgb p = img.pixel(x, y + r);
                    const int c[3] = {qRed(p), qGreen(p), qBlue(p)};
                    uint32_t word = 0;
                    for (int i = 0; i < 3; ++i)
                        word |= uint32_t(level(c[i], m_max[i])) << m_shift[i];
                    std::memcpy(pixels.data() + r * stride + x * bytes, &word, size_t(bytes)); // LSB first
                }
            xcb_put_image(m_c, XCB_IMAGE_FORMAT_Z_PIXMAP, pix, gc, uint16_t(img.width()), uint16_t(rows), 0, int16_t(y),
                          0, m_screen->root_depth, uint32_t(pixels.size()),
                          reinterpret_cast<const uint8_t*>(pixels.constData()));
        }
        xcb_change_window_attributes(m_c, m_screen->root, XCB_CW_BACK_PIXMAP, &pix);
        xcb_clear_area(m_c, 0, m_screen->root, 0, 0, 0, 0);
        xcb_free_gc(m_c, gc);
        xcb_free_pixmap(m_c, pix);
        sync();
    }
    // The pixels of `r` on the screen as they are shown now.
    QImage screen(QRect r)
    {
        auto* reply = xcb_get_image_reply(
            m_c, xcb_get_image(m_c, XCB_IMAGE_FORMAT_Z_PIXMAP, m_screen->root, int16_t(r.x()), int16_t(r.y()),
                               uint16_t(r.width()), uint16_t(r.height()), ~0u),
            nullptr);
        if (!reply)
            return {};
        QImage img(r.size(), QImage::Format_RGB32);
        const uint8_t* data = xcb_get_image_data(reply);
        const int line = xcb_get_image_data_length(reply) / r.height();
        for (int y = 0; y < r.height(); ++y)
            std::memcpy(img.scanLine(y), data + y * line, size_t(r.width()) * 4);
        std::free(reply);
        return img;
    }
    // A plain window of one colour on the screen.
    xcb_window_t window(QRect r, uint32_t rgb)
    {
        const xcb_window_t w = xcb_generate_id(m_c);
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, w, m_screen->root, int16_t(r.x()), int16_t(r.y()),
                          uint16_t(r.width()), uint16_t(r.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          m_screen->root_visual, XCB_CW_BACK_PIXEL, &rgb);
        xcb_map_window(m_c, w);
        sync();
        return w;
    }
    // Sets a property of 32-bit numbers on a window, as a client or its
    // window manager would.
    void setProperty(xcb_window_t w, const char* name, xcb_atom_t type, const QList<uint32_t>& values)
    {
        auto* a = xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 0, uint16_t(qstrlen(name)), name), nullptr);
        xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, w, a->atom, type, 32, uint32_t(values.size()), values.constData());
        std::free(a);
        sync();
    }
    void destroy(xcb_window_t w)
    {
        xcb_destroy_window(m_c, w);
        sync();
    }

    // Waits until another client holds the pointer (the helper is ready for
    // input); false after 10 s.
    bool waitForPointerGrab()
    {
        for (int i = 0; i < 500; ++i) {
            auto* r = xcb_grab_pointer_reply(
                m_c,
                xcb_grab_pointer(m_c, 0, m_screen->root, 0, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE,
                                 XCB_NONE, XCB_CURRENT_TIME),
                nullptr);
            const bool taken = r && r->status == XCB_GRAB_STATUS_ALREADY_GRABBED;
            if (r && r->status == XCB_GRAB_STATUS_SUCCESS)
                xcb_ungrab_pointer(m_c, XCB_CURRENT_TIME);
            std::free(r);
            sync();
            if (taken)
                return true;
            QThread::msleep(20);
        }
        return false;
    }

    // Runs xdotool with `args` on this server; true when it succeeded.
    bool xdotool(const QStringList& args) const
    {
        QProcess p;
        p.setProcessEnvironment(environment());
        p.start("xdotool", args);
        return p.waitForFinished(10000) && p.exitCode() == 0;
    }

    QString display;
    QString whyNot;

private:
    void sync() { std::free(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr)); }
    // An 8-bit value at a channel of `max` levels.
    static int level(int v, int max) { return (v * max + 127) / 255; }
    void findVisual()
    {
        for (auto f = xcb_setup_pixmap_formats_iterator(xcb_get_setup(m_c)); f.rem; xcb_format_next(&f))
            if (f.data->depth == m_screen->root_depth)
                m_bitsPerPixel = f.data->bits_per_pixel;
        for (auto d = xcb_screen_allowed_depths_iterator(m_screen); d.rem; xcb_depth_next(&d))
            for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
                if (v.data->visual_id == m_screen->root_visual) {
                    const uint32_t masks[3] = {v.data->red_mask, v.data->green_mask, v.data->blue_mask};
                    for (int i = 0; i < 3; ++i) {
                        m_shift[i] = masks[i] ? __builtin_ctz(masks[i]) : 0;
                        m_max[i] = masks[i] ? int(masks[i] >> m_shift[i]) : 255;
                    }
                }
    }

    QSize m_size;
    QProcess m_server;
    xcb_connection_t* m_c = nullptr;
    xcb_screen_t* m_screen = nullptr;
    int m_bitsPerPixel = 32;
    int m_shift[3] = {16, 8, 0};
    int m_max[3] = {255, 255, 255};
};
