// Draws the program's pictures into the folder given as argument: the gallery
// navigation pictures, the application icon and the "Qt" marks of "Built with Qt".
// Built and run by scripts/make-resources.sh; its output is committed.
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <functional>

namespace {

constexpr int kDotsPerMetre144 = 5669;
constexpr int kNav = 48;  // navigation pictures: 48 x 48 pixels, 24 points at 144 dpi
const QColor kGlyph(0xf4, 0xf6, 0xf8);

QImage blank(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    img.setDotsPerMeterX(kDotsPerMetre144);
    img.setDotsPerMeterY(kDotsPerMetre144);
    return img;
}

QPen glyphPen(qreal width)
{
    return QPen(kGlyph, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A light glyph on a dark disc with a pale rim: the disc reads on light pages,
// the rim and the glyph on dark ones.
QImage navPicture(const std::function<void(QPainter&)>& glyph)
{
    QImage img = blank(kNav, kNav);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, kNav);
    fill.setColorAt(0, QColor(0x4b, 0x55, 0x63));
    fill.setColorAt(1, QColor(0x25, 0x2a, 0x32));
    p.setBrush(fill);
    p.setPen(QPen(QColor(255, 255, 255, 120), 1.5));
    p.drawEllipse(QRectF(1.25, 1.25, kNav - 2.5, kNav - 2.5));
    p.setBrush(Qt::NoBrush);
    glyph(p);
    return img;
}

// An arrow pointing right, turned by `degrees` about the centre.
std::function<void(QPainter&)> arrow(qreal degrees)
{
    return [degrees](QPainter& p) {
        p.translate(24, 24);
        p.rotate(degrees);
        p.setPen(glyphPen(4.5));
        p.drawLine(QPointF(-11, 0), QPointF(10, 0));
        p.drawPolyline(QPolygonF({QPointF(1, -9), QPointF(10, 0), QPointF(1, 9)}));
    };
}

// A chevron, the mark of "previous" and "next", pointing right or (mirrored)
// left; the ends of a list have arrows of their own.
std::function<void(QPainter&)> chevron(bool toRight)
{
    return [toRight](QPainter& p) {
        p.translate(24, 24);
        if (!toRight)
            p.scale(-1, 1);
        p.setPen(glyphPen(5));
        p.drawPolyline(QPolygonF({QPointF(-4, -10), QPointF(6, 0), QPointF(-4, 10)}));
    };
}

void gallery(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kGlyph);
    const qreal cell = 6.5, gap = 2.5, start = 24 - (3 * cell + 2 * gap) / 2;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            p.drawRoundedRect(QRectF(start + c * (cell + gap), start + r * (cell + gap), cell, cell), 1.5, 1.5);
}

void zoom(QPainter& p)
{
    p.setPen(glyphPen(3.5));
    p.drawEllipse(QPointF(21, 21), 8.5, 8.5);
    p.setPen(glyphPen(5.5));
    p.drawLine(QPointF(28, 28), QPointF(34.5, 34.5));
    p.setPen(glyphPen(2.5));
    p.drawLine(QPointF(17, 21), QPointF(25, 21));
    p.drawLine(QPointF(21, 17), QPointF(21, 25));
}

void home(QPainter& p)
{
    QPainterPath house;
    house.addPolygon(QPolygonF({QPointF(24, 11.5), QPointF(37, 23.5), QPointF(33, 23.5), QPointF(33, 35.5),
                                QPointF(15, 35.5), QPointF(15, 23.5), QPointF(11, 23.5), QPointF(24, 11.5)}));
    QPainterPath door;
    door.addRoundedRect(QRectF(21, 27.5, 6, 8.5), 1, 1);
    p.setPen(glyphPen(2));
    p.setBrush(kGlyph);
    p.drawPath(house.subtracted(door));
}

// Taking the picture itself: an arrow down into a tray.
void download(QPainter& p)
{
    p.setPen(glyphPen(4));
    p.drawLine(QPointF(24, 11.5), QPointF(24, 27.5));
    p.drawPolyline(QPolygonF({QPointF(17.5, 21.5), QPointF(24, 28), QPointF(30.5, 21.5)}));
    p.drawPolyline(QPolygonF({QPointF(13.5, 29), QPointF(13.5, 35), QPointF(34.5, 35), QPointF(34.5, 29)}));
}

// A viewfinder with a lens over a ruler: measuring, capturing, showing.
// Drawn on a 128-unit square and scaled to `size`, so that every size of the
// desktop's icon theme is the same picture (data/icons/.../scalable is its SVG).
QImage appIcon(int size = 128)
{
    QImage img = blank(size, size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 128.0, size / 128.0);
    QLinearGradient fill(0, 0, 128, 128);
    fill.setColorAt(0, QColor(0x13, 0x8a, 0x8f));
    fill.setColorAt(1, QColor(0x2c, 0x3a, 0x8c));
    p.setPen(QPen(QColor(0x1b, 0x27, 0x5e), 2));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(5, 5, 118, 118), 26, 26);

    const QColor white(0xfa, 0xfb, 0xfc);
    p.setPen(QPen(white, 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    const qreal a = 24, b = 104, len = 18;
    for (const QPointF& c : {QPointF(a, a), QPointF(b, a), QPointF(a, b - 14), QPointF(b, b - 14)}) {
        const qreal dx = c.x() < 64 ? len : -len, dy = c.y() < 64 ? len : -len;
        p.drawPolyline(QPolygonF({QPointF(c.x(), c.y() + dy), c, QPointF(c.x() + dx, c.y())}));
    }
    p.setPen(QPen(white, 6));
    p.drawEllipse(QPointF(64, 57), 19, 19);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 90));
    p.drawEllipse(QPointF(57, 50), 6, 6);

    p.setPen(QPen(white, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(24, 104), QPointF(104, 104));
    for (int i = 0; i <= 8; ++i) {
        const qreal x = 24 + i * 10;
        p.drawLine(QPointF(x, 104), QPointF(x, i % 4 == 0 ? 96 : i % 2 == 0 ? 98.5 : 100.5));
    }
    return img;
}

// "Qt" cut out of a rounded tag, in one colour. The about window writes the
// words before it ("Built with") in the interface's language.
QImage builtWithQt(const QColor& ink)
{
    QImage img = blank(34, 22);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont text(QStringLiteral("DejaVu Sans"));
    text.setPixelSize(15);
    const QRectF tag(0.5, 1.5, 33, 19);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawRoundedRect(tag, 5, 5);
    QFont bold = text;
    bold.setBold(true);
    p.setFont(bold);
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.setPen(Qt::black);
    p.drawText(tag, Qt::AlignCenter, QStringLiteral("Qt"));
    return img;
}

bool save(const QImage& img, const QString& folder, const char* name)
{
    const QString path = folder + '/' + QLatin1String(name) + QStringLiteral(".png");
    if (img.save(path, "PNG"))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s RESOURCES_FOLDER\n", argv[0]);
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    bool ok = true;
    ok &= save(navPicture(chevron(false)), out, "ImgPrv");
    ok &= save(navPicture(gallery), out, "ImgGal");
    ok &= save(navPicture(chevron(true)), out, "ImgNxt");
    ok &= save(navPicture(arrow(90)), out, "ImgDwn");
    ok &= save(navPicture(arrow(-90)), out, "ImgUpw");
    ok &= save(navPicture(arrow(0)), out, "ImgRht");
    ok &= save(navPicture(arrow(180)), out, "ImgLft");
    ok &= save(navPicture(zoom), out, "ImgZum");
    ok &= save(navPicture(home), out, "ImgHom");
    ok &= save(navPicture(download), out, "ImgMdw");
    ok &= save(appIcon(), out, "IconApp_128");
    // The desktop's icon theme: data/icons/hicolor/<n>x<n>/apps beside the resources.
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString folder = QStringLiteral("%1/../data/icons/hicolor/%2x%2/apps").arg(out).arg(size);
        ok &= QDir().mkpath(folder) && save(appIcon(size), folder, "fr.brenvik.Lumarind");
    }
    ok &= save(builtWithQt(QColor(0x26, 0x28, 0x2c)), out, "Kwelt_Logo_Lm");
    ok &= save(builtWithQt(QColor(0xec, 0xee, 0xf1)), out, "Kwelt_Logo_Dm");
    return ok ? 0 : 1;
}
