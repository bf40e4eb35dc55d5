// The JPEG half of writePicture, through libjpeg: Qt's writer subsamples
// colour (4:2:0) at every quality, which blurs a capture's coloured text.
#include "platform/picture_resolution.h"
#include "platform/pixels/picture_formats.h"

#include <QColorSpace>
#include <QIODevice>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace Platform {
namespace {

constexpr std::size_t kChunk = 64 * 1024;

// libjpeg hands its callbacks only c->dest, a pointer to `mgr`; destinationOf casts it back to the
// whole struct, so `mgr` must stay the first member.
struct Destination {
    jpeg_destination_mgr mgr{};
    QIODevice* out = nullptr;
    std::vector<JOCTET> buffer = std::vector<JOCTET>(kChunk);
    bool failed = false;
};

// `mgr` comes first here too, for the cast from c->err in fail().
struct Failure {
    jpeg_error_mgr mgr{};
    std::jmp_buf jump{};
    char message[JMSG_LENGTH_MAX] = {};
};

Destination& destinationOf(j_compress_ptr c) { return *reinterpret_cast<Destination*>(c->dest); }

void startDestination(j_compress_ptr c)
{
    Destination& d = destinationOf(c);
    d.mgr.next_output_byte = d.buffer.data();
    d.mgr.free_in_buffer = d.buffer.size();
}

// libjpeg calls this when the buffer is full and expects all of it written, whatever
// free_in_buffer says. A failed write is only noted: returning FALSE would ask libjpeg to suspend,
// so encoding runs on and writeJpeg checks the flag afterwards.
boolean emptyBuffer(j_compress_ptr c)
{
    Destination& d = destinationOf(c);
    if (d.out->write(reinterpret_cast<const char*>(d.buffer.data()), qint64(d.buffer.size())) != qint64(d.buffer.size()))
        d.failed = true;
    startDestination(c);
    return TRUE;
}

void finishDestination(j_compress_ptr c)
{
    Destination& d = destinationOf(c);
    // Only the filled part goes out: with 65000 of the 65536 bytes free, 536 are written.
    const qint64 left = qint64(d.buffer.size() - d.mgr.free_in_buffer);
    if (left > 0 && d.out->write(reinterpret_cast<const char*>(d.buffer.data()), left) != left)
        d.failed = true;
}

// An error_exit handler must not return to libjpeg, so the message is formatted first and control
// jumps back to the setjmp in encode.
[[noreturn]] void fail(j_common_ptr c)
{
    auto* f = reinterpret_cast<Failure*>(c->err);
    (*c->err->format_message)(c, f->message);
    std::longjmp(f->jump, 1);
}

// Encodes rows that the caller keeps alive; no object with a destructor
// lives in this frame, since a libjpeg error leaves it by longjmp.
bool encode(const QImage& rows, bool grey, int dpiH, int dpiV, const QByteArray& icc, Destination& dest,
            Failure& failure)
{
    jpeg_compress_struct c{};
    c.err = jpeg_std_error(&failure.mgr);
    failure.mgr.error_exit = fail;
    // setjmp gives 0 at first; fail() comes back here with 1, and whatever libjpeg allocated is
    // released.
    if (setjmp(failure.jump)) {
        jpeg_destroy_compress(&c);
        return false;
    }
    jpeg_create_compress(&c);
    // jpeg_create_compress clears the struct except for `err` and client data, so `dest` can be
    // set only after it.
    c.dest = &dest.mgr;
    c.image_width = JDIMENSION(rows.width());
    c.image_height = JDIMENSION(rows.height());
    c.input_components = grey ? 1 : 3;
    c.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    // Needs in_color_space already set, and resets quality, sampling and density, so those follow
    // it.
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 100, TRUE);
    // Full colour resolution (4:4:4).
    for (int i = 0; i < c.num_components; ++i)
        c.comp_info[i].h_samp_factor = c.comp_info[i].v_samp_factor = 1;
    c.write_JFIF_header = TRUE;
    if (dpiH > 0 && dpiV > 0) {
        c.density_unit = 1; // dots per inch
        c.X_density = UINT16(std::min(dpiH, 65535));
        c.Y_density = UINT16(std::min(dpiV, 65535));
    }
    jpeg_start_compress(&c, TRUE);
    // The profile's markers must go between jpeg_start_compress and the first scanline.
    if (!icc.isEmpty())
        jpeg_write_icc_profile(&c, reinterpret_cast<const JOCTET*>(icc.constData()), unsigned(icc.size()));
    while (c.next_scanline < c.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rows.constScanLine(int(c.next_scanline)));
        jpeg_write_scanlines(&c, &row, 1);
    }
    // Flushes the last bytes through finishDestination, so a write can still fail here.
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    return true;
}

} // namespace

bool writeJpeg(const QImage& image, QIODevice& out, QString* error)
{
    const bool grey = image.format() == QImage::Format_Grayscale8;
    // Every other format (Alpha8 and indexed ones included) as plain RGB.
    const QImage rows = grey ? image : image.convertToFormat(QImage::Format_RGB888);
    if (rows.isNull()) {
        if (error)
            *error = QStringLiteral("not enough memory");
        return false;
    }
    Destination dest;
    dest.out = &out;
    dest.mgr.init_destination = startDestination;
    dest.mgr.empty_output_buffer = emptyBuffer;
    dest.mgr.term_destination = finishDestination;
    Failure failure;
    // Rounding undoes the whole-dot storage: 2835 dots per metre is 72.009, so 72. A stored 0
    // stays 0, and encode then leaves libjpeg's default density.
    const int dpiH = int(std::lround(PictureResolution::dotsPerInch(image.dotsPerMeterX())));
    const int dpiV = int(std::lround(PictureResolution::dotsPerInch(image.dotsPerMeterY())));
    // The colour space goes with the colours, as a profile; sRGB, the
    // reader's own assumption, needs none.
    const QColorSpace space = image.colorSpace();
    const QByteArray icc = !grey && space.isValid() && space != QColorSpace(QColorSpace::SRgb) ? space.iccProfile()
                                                                                              : QByteArray();
    if (encode(rows, grey, dpiH, dpiV, icc, dest, failure) && !dest.failed)
        return true;
    // A device failure takes precedence, since libjpeg isn't told of it and may leave the message
    // empty.
    if (error)
        *error = dest.failed ? out.errorString() : QString::fromLocal8Bit(failure.message);
    return false;
}

} // namespace Platform
