#pragma once
// The viewer's destination picture. Its size is always known; its pixels
// are held only where that costs no more than the working picture: the save
// picture (built only while a save runs) and a display picture no larger
// than the working one. A larger display picture (a zoom in) holds no
// pixels: the view draws its visible part from the working picture at each
// repaint, so memory stays near the picture's own size at any zoom.

#include <QImage>
#include <QSize>

class DestPicture {
public:
    DestPicture() = default;
    // A picture held whole.
    DestPicture(QImage pixels) : m_pixels(std::move(pixels)), m_size(m_pixels.size()) {}
    // A display picture of that size that the view draws from `working`
    // (kept shared, never copied): `sharp` as squares of its pixels, else
    // smoothly.
    static DestPicture drawnFrom(QImage working, QSize size, bool sharp)
    {
        DestPicture d;
        d.m_working = std::move(working);
        d.m_size = size;
        d.m_sharp = sharp;
        return d;
    }

    // None: nothing is shown, and there is nothing to save.
    bool isNull() const { return m_size.isEmpty(); }
    QSize size() const { return m_size; }
    int width() const { return m_size.width(); }
    int height() const { return m_size.height(); }
    bool holdsPixels() const { return !m_pixels.isNull(); }
    // The pixels when held, else a null picture.
    const QImage& pixels() const { return m_pixels; }
    // What a display picture without pixels is drawn from.
    const QImage& working() const { return m_working; }
    bool sharp() const { return m_sharp; }

private:
    QImage m_pixels;
    QImage m_working;
    QSize m_size;
    bool m_sharp = false;
};
