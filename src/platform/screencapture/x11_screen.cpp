/*
 * Reads the X screen into pictures and lets the user pick a part of it, over one xcb connection
 * held for the object's life. The constructor chooses the screen and works out its pixel layout,
 * on which both ways of grabbing depend; m_screen stays null if that fails, and the grabbing and
 * picking methods use it untested, so isOpen() must be true first. The two pickers share one
 * course: make a crosshair, take the mouse and keyboard, loop over events, give both back.
 */
#include "x11_screen.h"

#include "screen_pixels.h"

#include <QPainter>
#include <QThread>

#include <xcb/shm.h>
#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace ScreenCapture {

namespace {

// xcb allocates replies and events with malloc, so they are released with free(); a null one has
// to be tested for by the caller.
template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <class T>
Reply<T> reply(T* r)
{
    return Reply<T>(r, &std::free);
}

// A keysym, not a keycode: keycodes differ between keyboards, so isEscape() goes through the
// server's mapping.
constexpr uint32_t kEscapeKeysym = 0xff1b;
constexpr uint16_t kCrosshairGlyph = 34; // of the standard cursor font

// A shared segment released with the picture that points into it.
void detachSegment(void* address) { shmdt(address); }

} // namespace

X11Screen::X11Screen(const char* display)
{
    int number = 0;
    // Even a failed connect returns an object to be disconnected, so the destructor needs no test.
    // `number` receives the screen named in the display string, 1 for :0.1.
    m_c = xcb_connect(display, &number);
    if (xcb_connection_has_error(m_c)) {
        m_error = QStringLiteral("cannot open the X display");
        return;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(m_c));
    for (int i = 0; i < number && it.rem; ++i)
        xcb_screen_next(&it);
    if (!it.rem) {
        m_error = QStringLiteral("the X display has no such screen");
        return;
    }
    m_screen = it.data;
    // checkVisual() reads m_screen, so it is set first and cleared again when the format is
    // refused.
    if (!checkVisual())
        m_screen = nullptr;
}

X11Screen::~X11Screen() { xcb_disconnect(m_c); }

QSize X11Screen::size() const
{
    return m_screen ? QSize(m_screen->width_in_pixels, m_screen->height_in_pixels) : QSize();
}

bool X11Screen::checkVisual()
{
    const xcb_setup_t* setup = xcb_get_setup(m_c);
    int pad = 0;
    for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
        if (f.data->depth == m_screen->root_depth) {
            m_layout.bitsPerPixel = f.data->bits_per_pixel;
            pad = f.data->scanline_pad;
        }
    bool trueColour = false;
    for (auto d = xcb_screen_allowed_depths_iterator(m_screen); d.rem; xcb_depth_next(&d))
        for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
            if (v.data->visual_id == m_screen->root_visual) {
                trueColour = v.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR;
                m_layout.masks = {v.data->red_mask, v.data->green_mask, v.data->blue_mask};
            }
    m_layout.msbFirst = setup->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST;
    const int bpp = m_layout.bitsPerPixel;
    // `pad` is still 0 when no format has the root's depth, and must not reach the division. Rows
    // are padded to a multiple of `pad` bits: 1366 pixels of 24 bits are 32784 bits, rounded up to
    // 32800 with a pad of 32, so 4100 bytes.
    if (trueColour && pad > 0 && (bpp == 16 || bpp == 24 || bpp == 32)) {
        m_layout.stride = (m_screen->width_in_pixels * bpp + pad - 1) / pad * pad / 8;
        if (ScreenPixels::supported(m_layout))
            return true;
    }
    m_error = QStringLiteral("the screen's pixel format (depth %1, %2) is not supported: only true-colour screens are")
                  .arg(m_screen->root_depth)
                  .arg(trueColour ? QStringLiteral("%1 bits a pixel").arg(bpp) : QStringLiteral("not true colour"));
    return false;
}

// A null image from the shared way, be it for a missing extension, a refused attach or a lack of
// memory, leads to the plain way.
QImage X11Screen::grab()
{
    QImage shared = grabShared();
    m_usedShm = !shared.isNull();
    return m_usedShm ? shared : grabPlain();
}

bool X11Screen::hasExtension(xcb_extension_t* extension)
{
    // A request of an extension the server lacks would close the connection.
    const xcb_query_extension_reply_t* e = xcb_get_extension_data(m_c, extension);
    // The extension data belongs to the connection and must not be freed, hence no reply() here.
    return e && e->present;
}

QImage X11Screen::grabShared()
{
    if (!hasExtension(&xcb_shm_id))
        return {};
    auto version = reply(xcb_shm_query_version_reply(m_c, xcb_shm_query_version(m_c), nullptr));
    if (!version)
        return {};
    const int w = m_screen->width_in_pixels;
    const int h = m_screen->height_in_pixels;
    const size_t bytes = size_t(m_layout.stride) * size_t(h);
    const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (id < 0)
        return {};
    void* address = shmat(id, nullptr, 0);
    const xcb_shm_seg_t seg = xcb_generate_id(m_c);
    // xcb_request_check() waits for the server, so its attach has succeeded or failed before the
    // segment is marked for removal. A server that cannot attach, such as one on another machine,
    // answers with an error. shmat() reports failure as −1, not null, and then no request is sent.
    xcb_generic_error_t* err = address == reinterpret_cast<void*>(-1)
        ? nullptr
        : xcb_request_check(m_c, xcb_shm_attach_checked(m_c, seg, uint32_t(id), 0));
    // Marked for removal at once: it goes when the last user detaches, even
    // if this process dies.
    shmctl(id, IPC_RMID, nullptr);
    if (address == reinterpret_cast<void*>(-1))
        return {};
    if (err) {
        std::free(err);
        shmdt(address);
        return {};
    }
    // The server writes the pixels into the segment before it replies, so they are complete once
    // the reply is here.
    auto image = reply(xcb_shm_get_image_reply(
        m_c,
        xcb_shm_get_image(m_c, m_screen->root, 0, 0, uint16_t(w), uint16_t(h), ~0u, XCB_IMAGE_FORMAT_Z_PIXMAP, seg, 0),
        nullptr));
    // Ends the server's attachment only; the mapping in this process stays until shmdt(), called
    // here or when the picture's last copy goes.
    xcb_shm_detach(m_c, seg);
    xcb_flush(m_c);
    if (!image) {
        shmdt(address);
        return {};
    }
    // The common screen's words are the picture's own: no copy.
    if (ScreenPixels::isPlainRgb32(m_layout))
        return QImage(static_cast<uchar*>(address), w, h, m_layout.stride, QImage::Format_RGB32, detachSegment, address);
    QImage picture = ScreenPixels::toPicture(static_cast<const uchar*>(address), w, h, m_layout);
    shmdt(address);
    if (picture.isNull())
        m_error = QStringLiteral("not enough memory for the screen's picture");
    return picture;
}

QImage X11Screen::grabPlain()
{
    const int w = m_screen->width_in_pixels;
    const int h = m_screen->height_in_pixels;
    xcb_generic_error_t* err = nullptr;
    auto image = reply(xcb_get_image_reply(
        m_c, xcb_get_image(m_c, XCB_IMAGE_FORMAT_Z_PIXMAP, m_screen->root, 0, 0, uint16_t(w), uint16_t(h), ~0u), &err));
    // toPicture() reads stride × h bytes unchecked, so a shorter reply is refused here. `err` may
    // be null, which free() accepts.
    if (!image || xcb_get_image_data_length(image.get()) < qint64(m_layout.stride) * h) {
        m_error = QStringLiteral("the X server refused to give the screen's pixels");
        std::free(err);
        return {};
    }
    const QImage picture = ScreenPixels::toPicture(xcb_get_image_data(image.get()), w, h, m_layout);
    if (picture.isNull())
        m_error = QStringLiteral("not enough memory for the screen's picture");
    return picture;
}

void X11Screen::drawCursor(QImage& image)
{
    if (!hasExtension(&xcb_xfixes_id))
        return;
    // XFixes expects a client to announce its version before its other requests.
    auto version = reply(xcb_xfixes_query_version_reply(m_c, xcb_xfixes_query_version(m_c, 4, 0), nullptr));
    if (!version)
        return;
    auto cursor = reply(xcb_xfixes_get_cursor_image_reply(m_c, xcb_xfixes_get_cursor_image(m_c), nullptr));
    if (!cursor || cursor->width == 0 || cursor->height == 0)
        return;
    const QImage picture(reinterpret_cast<const uchar*>(xcb_xfixes_get_cursor_image_cursor_image(cursor.get())),
                         cursor->width, cursor->height, cursor->width * 4, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    // The reported position is that of the hot spot: at (100, 50) with hot spot (4, 3) the picture
    // starts at (96, 47).
    painter.drawImage(cursor->x - cursor->xhot, cursor->y - cursor->yhot, picture);
}

// The caller frees the returned cursor. The glyph after the shape's own is its mask, and the
// colours are black on white; the font can be closed once the cursor is made.
unsigned X11Screen::createCrosshair()
{
    const xcb_font_t font = xcb_generate_id(m_c);
    xcb_open_font(m_c, font, 6, "cursor");
    const xcb_cursor_t cursor = xcb_generate_id(m_c);
    xcb_create_glyph_cursor(m_c, cursor, font, font, kCrosshairGlyph, kCrosshairGlyph + 1, 0, 0, 0, 0xffff, 0xffff,
                            0xffff);
    xcb_close_font(m_c, font);
    return cursor;
}

// On true both grabs are held and the caller must call ungrabInput(); on false neither is.
bool X11Screen::grabInput(unsigned window, unsigned cursor)
{
    // Another client may hold a grab for a moment (a menu closing): retry
    // for about a second.
    constexpr uint16_t kPointerEvents
        = XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION;
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto p = reply(xcb_grab_pointer_reply(
            m_c,
            xcb_grab_pointer(m_c, 0, window, kPointerEvents, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE,
                             cursor, XCB_CURRENT_TIME),
            nullptr));
        if (p && p->status == XCB_GRAB_STATUS_SUCCESS) {
            auto k = reply(xcb_grab_keyboard_reply(
                m_c, xcb_grab_keyboard(m_c, 0, window, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
                nullptr));
            if (k && k->status == XCB_GRAB_STATUS_SUCCESS)
                return true;
            // Half a grab would keep the mouse from its present user, so it is given back before
            // the next try.
            xcb_ungrab_pointer(m_c, XCB_CURRENT_TIME);
        }
        QThread::msleep(10);
    }
    m_error = QStringLiteral("cannot take the mouse and the keyboard");
    return false;
}

void X11Screen::ungrabInput()
{
    xcb_ungrab_pointer(m_c, XCB_CURRENT_TIME);
    xcb_ungrab_keyboard(m_c, XCB_CURRENT_TIME);
    // Without the flush the release could sit in xcb's buffer and the desktop would stay blocked.
    xcb_flush(m_c);
}

bool X11Screen::isEscape(unsigned char keycode)
{
    const xcb_setup_t* setup = xcb_get_setup(m_c);
    auto map = reply(xcb_get_keyboard_mapping_reply(
        m_c, xcb_get_keyboard_mapping(m_c, setup->min_keycode, uint8_t(setup->max_keycode - setup->min_keycode + 1)),
        nullptr));
    if (!map || keycode < setup->min_keycode)
        return false;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map.get());
    const int per = map->keysyms_per_keycode;
    // The mapping is a flat table of `per` keysyms for each keycode from min_keycode: with a
    // minimum of 8 and 7 per key, keycode 9 has entries 7 to 13.
    for (int i = 0; i < per; ++i)
        if (syms[(keycode - setup->min_keycode) * per + i] == kEscapeKeysym)
            return true;
    return false;
}

namespace {

// The area a drag from `press` to `at` covers, both pixels included: what
// the band shows and what is captured.
QRect draggedArea(QPoint press, QPoint at)
{
    // A drag from (50, 40) back to (20, 60) gives the corners (20, 40) and (50, 60), 31 × 21
    // pixels.
    return QRect(QPoint(std::min(press.x(), at.x()), std::min(press.y(), at.y())),
                 QPoint(std::max(press.x(), at.x()), std::max(press.y(), at.y())));
}

} // namespace

// Follows the drag on an overlay window until the release, Esc or a lost connection. The result is
// empty on a cancel and on a failure, which also sets m_error; the server's objects are freed in
// either case.
std::optional<QRect> X11Screen::pickRectangle()
{
    const uint16_t w = m_screen->width_in_pixels;
    const uint16_t h = m_screen->height_in_pixels;
    const xcb_window_t root = m_screen->root;

    // The still screen: a copy of it as the background of a window over all.
    const xcb_pixmap_t still = xcb_generate_id(m_c);
    xcb_create_pixmap(m_c, m_screen->root_depth, still, root, w, h);
    const xcb_gcontext_t copy = xcb_generate_id(m_c);
    // By default a copy from the root leaves out its child windows; this mode includes them. The
    // copy must come before the overlay is mapped, or it would show the overlay.
    const uint32_t inferiors = XCB_SUBWINDOW_MODE_INCLUDE_INFERIORS;
    xcb_create_gc(m_c, copy, root, XCB_GC_SUBWINDOW_MODE, &inferiors);
    xcb_copy_area(m_c, root, still, copy, 0, 0, 0, 0, w, h);

    const xcb_window_t overlay = xcb_generate_id(m_c);
    // Values go in the order of the mask bits, lowest first. Override-redirect keeps the window
    // manager from moving or framing the overlay; the server repaints the background itself, so
    // expose events need no handling.
    const uint32_t attrs[] = {still, 1, XCB_EVENT_MASK_EXPOSURE};
    xcb_create_window(m_c, XCB_COPY_FROM_PARENT, overlay, root, 0, 0, w, h, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      m_screen->root_visual, XCB_CW_BACK_PIXMAP | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK,
                      attrs);
    xcb_map_window(m_c, overlay);

    // The band is a dashed line of black and white, seen on any background;
    // clearing its edges shows the still screen under it again.
    const xcb_gcontext_t band = xcb_generate_id(m_c);
    const uint32_t bandValues[] = {m_screen->black_pixel, m_screen->white_pixel, XCB_LINE_STYLE_DOUBLE_DASH};
    xcb_create_gc(m_c, band, overlay, XCB_GC_FOREGROUND | XCB_GC_BACKGROUND | XCB_GC_LINE_STYLE, bandValues);
    const uint8_t dashes[] = {4, 4};
    xcb_set_dashes(m_c, band, 0, 2, dashes);
    const xcb_cursor_t crosshair = createCrosshair();
    xcb_flush(m_c);

    std::optional<QRect> result;
    if (grabInput(overlay, crosshair)) {
        bool pressed = false;
        QPoint start;
        QRect shown;
        const auto drawBand = [&](const QRect& r) {
            // An X rectangle's outline covers one pixel more than its width and height: a 31 × 21
            // area is sent as 30 × 20.
            const xcb_rectangle_t rect{int16_t(r.x()), int16_t(r.y()), uint16_t(r.width() - 1),
                                       uint16_t(r.height() - 1)};
            xcb_poly_rectangle(m_c, overlay, band, 1, &rect);
        };
        const auto eraseBand = [&](const QRect& r) {
            // `shown` is empty before the first motion, and a zero width would make the server
            // clear up to the window's edge.
            if (r.isEmpty())
                return;
            const auto clear = [&](int x, int y, int cw, int ch) {
                xcb_clear_area(m_c, 0, overlay, int16_t(x), int16_t(y), uint16_t(cw), uint16_t(ch));
            };
            clear(r.left(), r.top(), r.width(), 1);
            clear(r.left(), r.bottom(), r.width(), 1);
            clear(r.left(), r.top(), 1, r.height());
            clear(r.right(), r.top(), 1, r.height());
        };
        bool done = false;
        while (!done) {
            // xcb_wait_for_event() does not flush, so the last band could stay unsent while this
            // waits.
            xcb_flush(m_c);
            auto event = reply(xcb_wait_for_event(m_c));
            if (!event) {
                m_error = QStringLiteral("the X display went away");
                break;
            }
            switch (event->response_type & 0x7f) {
            case XCB_KEY_PRESS:
                done = isEscape(reinterpret_cast<xcb_key_press_event_t*>(event.get())->detail);
                break;
            case XCB_BUTTON_PRESS: {
                auto* e = reinterpret_cast<xcb_button_press_event_t*>(event.get());
                if (e->detail == 1) {
                    pressed = true;
                    start = QPoint(e->root_x, e->root_y);
                }
                break;
            }
            case XCB_MOTION_NOTIFY: {
                auto* e = reinterpret_cast<xcb_motion_notify_event_t*>(event.get());
                if (pressed) {
                    eraseBand(shown);
                    shown = draggedArea(start, QPoint(e->root_x, e->root_y));
                    drawBand(shown);
                }
                break;
            }
            case XCB_BUTTON_RELEASE: {
                auto* e = reinterpret_cast<xcb_button_release_event_t*>(event.get());
                if (pressed && e->detail == 1) {
                    const QPoint end(e->root_x, e->root_y);
                    // A release on the press point leaves `result` empty. The intersection keeps
                    // the area within the screen's picture.
                    if (end != start)
                        result = draggedArea(start, end) & QRect(0, 0, w, h);
                    done = true;
                }
                break;
            }
            default: break;
            }
        }
        ungrabInput();
    }
    xcb_destroy_window(m_c, overlay);
    xcb_free_pixmap(m_c, still);
    xcb_free_gc(m_c, copy);
    xcb_free_gc(m_c, band);
    xcb_free_cursor(m_c, crosshair);
    xcb_flush(m_c);
    return result;
}

unsigned X11Screen::atom(const char* name)
{
    // The 1 asks for an existing atom only: an unknown name gives XCB_ATOM_NONE instead of a new
    // atom.
    auto r = reply(xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 1, uint16_t(std::strlen(name)), name), nullptr));
    return r ? r->atom : unsigned(XCB_ATOM_NONE);
}

unsigned X11Screen::findClient(unsigned window, int depth)
{
    // The application's own window carries WM_STATE, below the frame a
    // window manager puts around it.
    const xcb_atom_t state = atom("WM_STATE");
    if (state == XCB_ATOM_NONE)
        return window;
    // A length of zero fetches the property's type without its data, enough to see whether it
    // exists.
    auto prop = reply(xcb_get_property_reply(m_c, xcb_get_property(m_c, 0, window, state, XCB_ATOM_ANY, 0, 0), nullptr));
    if (prop && prop->type != XCB_ATOM_NONE)
        return window;
    if (depth == 0)
        return XCB_WINDOW_NONE;
    auto tree = reply(xcb_query_tree_reply(m_c, xcb_query_tree(m_c, window), nullptr));
    if (!tree)
        return XCB_WINDOW_NONE;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    // Children are listed bottom to top, so the search begins with the topmost.
    for (int i = xcb_query_tree_children_length(tree.get()) - 1; i >= 0; --i)
        if (const unsigned client = findClient(children[i], depth - 1); client != XCB_WINDOW_NONE)
            return client;
    return XCB_WINDOW_NONE;
}

std::optional<QRect> X11Screen::pickWindow(bool noShadow)
{
    const xcb_window_t root = m_screen->root;
    const xcb_cursor_t crosshair = createCrosshair();
    xcb_window_t picked = XCB_WINDOW_NONE;
    bool clicked = false;
    if (grabInput(root, crosshair)) {
        bool done = false;
        while (!done) {
            xcb_flush(m_c);
            auto event = reply(xcb_wait_for_event(m_c));
            if (!event) {
                m_error = QStringLiteral("the X display went away");
                break;
            }
            const uint8_t type = event->response_type & 0x7f;
            if (type == XCB_KEY_PRESS) {
                done = isEscape(reinterpret_cast<xcb_key_press_event_t*>(event.get())->detail);
            } else if (type == XCB_BUTTON_PRESS) {
                auto* e = reinterpret_cast<xcb_button_press_event_t*>(event.get());
                // The root's direct child under the pointer, which may be a window manager's
                // frame; none over the bare desktop.
                picked = e->child;
                clicked = true;
            } else if (type == XCB_BUTTON_RELEASE && clicked) {
                // The release is awaited under the grab, or the window below would receive it.
                done = true;
            }
        }
        ungrabInput();
    }
    xcb_free_cursor(m_c, crosshair);
    xcb_flush(m_c);
    if (picked == XCB_WINDOW_NONE)
        return std::nullopt;

    auto frame = reply(xcb_get_geometry_reply(m_c, xcb_get_geometry(m_c, picked), nullptr));
    if (!frame)
        return std::nullopt;
    const QRect screen(QPoint(0, 0), size());
    // Width and height leave the border out: 800 with a border of 2 covers 804. The position is
    // the border's outer corner.
    QRect r(frame->x, frame->y, frame->width + 2 * frame->border_width, frame->height + 2 * frame->border_width);
    const xcb_window_t client = noShadow ? findClient(picked, 3) : unsigned(XCB_WINDOW_NONE);
    const xcb_atom_t extentsAtom = atom("_GTK_FRAME_EXTENTS");
    if (client != XCB_WINDOW_NONE && extentsAtom != XCB_ATOM_NONE) {
        auto prop = reply(xcb_get_property_reply(
            m_c, xcb_get_property(m_c, 0, client, extentsAtom, XCB_ATOM_CARDINAL, 0, 4), nullptr));
        auto geo = reply(xcb_get_geometry_reply(m_c, xcb_get_geometry(m_c, client), nullptr));
        // The client's own position is relative to its parent, so its place on the root is asked
        // for.
        auto at = reply(xcb_translate_coordinates_reply(m_c, xcb_translate_coordinates(m_c, client, root, 0, 0), nullptr));
        if (prop && geo && at && xcb_get_property_value_length(prop.get()) == 16) {
            // A client of 1000 × 800 at (100, 100) with the values 20, 20, 15, 25 leaves 960 × 760
            // at (120, 115).
            const auto* e = static_cast<const uint32_t*>(xcb_get_property_value(prop.get()));
            // left, right, top, bottom: the shadow the client draws around itself
            const QRect content = QRect(at->dst_x, at->dst_y, geo->width, geo->height)
                                      .adjusted(int(e[0]), int(e[2]), -int(e[1]), -int(e[3]));
            r &= content;
        }
    }
    r &= screen;
    return r.isEmpty() ? std::nullopt : std::optional<QRect>(r);
}

int X11Screen::dotsPerInch()
{
    auto prop = reply(xcb_get_property_reply(
        m_c, xcb_get_property(m_c, 0, m_screen->root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 0, 1 << 16),
        nullptr));
    int scale = 1;
    if (prop) {
        const QByteArray resources(static_cast<const char*>(xcb_get_property_value(prop.get())),
                                   xcb_get_property_value_length(prop.get()));
        // 120 / 96 = 1.25 rounds to 1 and 144 / 96 = 1.5 to 2; 288 is held at 2, and text that is
        // no number reads as 0 and is raised to 1. The last matching line wins.
        for (const QByteArray& line : resources.split('\n'))
            if (line.startsWith("Xft.dpi:"))
                scale = qBound(1, qRound(line.mid(8).trimmed().toDouble() / 96.0), 2);
    }
    return 72 * scale;
}

} // namespace ScreenCapture
