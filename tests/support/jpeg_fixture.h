#pragma once
// JPEG files as cameras and editors write them, through libjpeg: baseline
// or progressive, any sampling, restart intervals, a scan script, an EXIF
// orientation, grey or colour.

#include <QByteArray>
#include <QImage>

#include <cstdio>
#include <vector>

#include <jpeglib.h>

struct JpegOptions {
    bool progressive = true;
    int h = 2, v = 2;            // the brightness's sampling factors
    bool grey = false;
    bool rgb = false;            // RGB with an Adobe marker instead of YCbCr
    int restartRows = 0;         // a restart marker every so many MCU rows
    std::vector<jpeg_scan_info> scans; // libjpeg's progression when empty
    int orientation = 0;         // an EXIF orientation, 0 for none
    int quality = 90;
};

// `image` as a JPEG file's bytes.
inline QByteArray jpegBytes(const QImage& image, const JpegOptions& o = {})
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_compress_struct c{};
    jpeg_error_mgr err{};
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    jpeg_mem_dest(&c, &buffer, &size);
    c.image_width = JDIMENSION(rgb.width());
    c.image_height = JDIMENSION(rgb.height());
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, o.quality, TRUE);
    if (o.grey)
        jpeg_set_colorspace(&c, JCS_GRAYSCALE);
    else if (o.rgb)
        jpeg_set_colorspace(&c, JCS_RGB);
    if (!o.grey && !o.rgb) {
        c.comp_info[0].h_samp_factor = o.h;
        c.comp_info[0].v_samp_factor = o.v;
    }
    c.restart_in_rows = o.restartRows;
    if (o.progressive)
        jpeg_simple_progression(&c);
    if (!o.scans.empty()) {
        c.scan_info = o.scans.data();
        c.num_scans = int(o.scans.size());
    }
    jpeg_start_compress(&c, TRUE);
    if (o.orientation) {
        // Exif, big-endian TIFF, one directory entry: Orientation (0x0112).
        const QByteArray exif = QByteArray("Exif\0\0", 6)
                                + QByteArray::fromHex("4d4d002a00000008000101120003000000010000000000000000");
        QByteArray app1 = exif;
        app1[6 + 19] = char(o.orientation);
        jpeg_write_marker(&c, JPEG_APP0 + 1, reinterpret_cast<const JOCTET*>(app1.constData()), unsigned(app1.size()));
    }
    for (int y = 0; y < rgb.height(); ++y) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(y));
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    const QByteArray out(reinterpret_cast<const char*>(buffer), qsizetype(size));
    std::free(buffer);
    return out;
}

// A photo-like picture: smooth gradients, fine texture and sharp edges.
inline QImage photoLike(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int r = 255 * x / width, g = 255 * y / height, b = 128 + int(100 * ((x * y) % 97) / 97.0) - 50;
            if (x > width / 3 && x < width / 2 && y > height / 4 && y < height * 3 / 4)
                r = 250, g = 240, b = 20; // a sharp-edged block
            image.setPixel(x, y, qRgb(r, g, b));
        }
    }
    return image;
}
