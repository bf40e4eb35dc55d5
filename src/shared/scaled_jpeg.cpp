#include "shared/scaled_jpeg.h"

#include "shared/lanczos_scale.h"

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdio>
#include <memory>
#include <vector>

#include <unistd.h>

#include <jerror.h>
#include <jpeglib.h>

namespace ScaledJpeg {

namespace {

struct Errors {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

[[noreturn]] void fail(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<Errors*>(cinfo->err)->jump, 1); }

// A warning is damage: the usual reader is the one that reports it.
void note(j_common_ptr cinfo, int level)
{
    if (level < 0)
        fail(cinfo);
}

// The file read with pread, so the descriptor's offset, which its other
// reader uses, stays where it is.
struct Source {
    jpeg_source_mgr mgr;
    int fd = -1;
    off_t offset = 0;
    std::array<JOCTET, 64 * 1024> buffer;
};

void noOp(j_decompress_ptr) {}

boolean fill(j_decompress_ptr cinfo)
{
    auto* s = reinterpret_cast<Source*>(cinfo->src);
    const ssize_t got = ::pread(s->fd, s->buffer.data(), s->buffer.size(), s->offset);
    if (got <= 0)
        ERREXIT(cinfo, JERR_INPUT_EOF); // data that stop early are damage too
    s->offset += got;
    s->mgr.next_input_byte = s->buffer.data();
    s->mgr.bytes_in_buffer = std::size_t(got);
    return TRUE;
}

void skip(j_decompress_ptr cinfo, long count)
{
    auto* s = reinterpret_cast<Source*>(cinfo->src);
    if (count <= 0)
        return;
    if (std::size_t(count) <= s->mgr.bytes_in_buffer) {
        s->mgr.next_input_byte += count;
        s->mgr.bytes_in_buffer -= std::size_t(count);
        return;
    }
    s->offset += off_t(std::size_t(count) - s->mgr.bytes_in_buffer);
    s->mgr.bytes_in_buffer = 0;
}

// Decodes into `image`, made here once the header is read, filtered to
// `size` when it is valid: colour a few rows at a time, straight into the
// filter. Apart from read(), so that nothing with a destructor lives in the
// frame setjmp returns to; what this frame holds is freed when libjpeg's
// error leaves it, by the caller.
bool decode(jpeg_decompress_struct& cinfo, int denominator, QSize size, qint64 limitBytes, QImage& image,
            std::unique_ptr<LanczosScale::Rows>& rows, std::vector<JSAMPLE>& strip)
{
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK)
        return false;
    QImage::Format format;
    if (cinfo.jpeg_color_space == JCS_YCbCr && cinfo.num_components == 3) {
        cinfo.out_color_space = JCS_EXT_BGRX; // RGB32's bytes
        format = QImage::Format_RGB32;
    } else if (cinfo.jpeg_color_space == JCS_GRAYSCALE && cinfo.num_components == 1) {
        cinfo.out_color_space = JCS_GRAYSCALE;
        format = QImage::Format_Grayscale8;
    } else {
        return false;
    }
    cinfo.scale_num = 1;
    cinfo.scale_denom = unsigned(denominator);
    jpeg_calc_output_dimensions(&cinfo);
    const int width = int(cinfo.output_width), height = int(cinfo.output_height);
    const int depth = format == QImage::Format_RGB32 ? 4 : 1;
    if (limitBytes > 0 && qint64(width) * height * depth > limitBytes)
        return false;
    const bool streamed = size.isValid() && size != QSize(width, height) && format == QImage::Format_RGB32;
    std::array<JSAMPROW, 16> lines;
    if (streamed) {
        rows = std::make_unique<LanczosScale::Rows>(QSize(width, height), size);
        strip.resize(std::size_t(width) * depth * lines.size());
        if (rows->isNull())
            return false;
    } else {
        image = QImage(width, height, format);
        if (image.isNull())
            return false;
    }
    jpeg_start_decompress(&cinfo);
    while (cinfo.output_scanline < cinfo.output_height) {
        const int from = int(cinfo.output_scanline);
        const int count = std::min(int(lines.size()), height - from);
        for (int i = 0; i < count; ++i)
            lines[std::size_t(i)] = streamed ? &strip[std::size_t(i) * width * depth] : image.scanLine(from + i);
        const int got = int(jpeg_read_scanlines(&cinfo, lines.data(), JDIMENSION(count)));
        for (int i = 0; streamed && i < got; ++i)
            rows->add(lines[std::size_t(i)]);
    }
    jpeg_finish_decompress(&cinfo);
    if (streamed)
        image = rows->result();
    return true;
}

QImage readWith(int fd, int denominator, QSize size, qint64 limitBytes)
{
    jpeg_decompress_struct cinfo{};
    Errors errors{};
    Source source{};
    QImage image;
    std::unique_ptr<LanczosScale::Rows> rows;
    std::vector<JSAMPLE> strip;
    cinfo.err = jpeg_std_error(&errors.mgr);
    errors.mgr.error_exit = fail;
    errors.mgr.emit_message = note;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return {};
    }
    jpeg_create_decompress(&cinfo);
    source.fd = fd;
    source.mgr.init_source = noOp;
    source.mgr.fill_input_buffer = fill;
    source.mgr.skip_input_data = skip;
    source.mgr.resync_to_restart = jpeg_resync_to_restart;
    source.mgr.term_source = noOp;
    cinfo.src = &source.mgr;
    const bool ok = decode(cinfo, denominator, size, limitBytes, image, rows, strip);
    jpeg_destroy_decompress(&cinfo);
    if (!ok)
        return {};
    // A grey picture is filtered whole.
    return size.isValid() && image.size() != size ? LanczosScale::scaled(image, size) : image;
}

} // namespace

QImage read(int fd, int denominator, qint64 limitBytes) { return readWith(fd, denominator, QSize(), limitBytes); }

QImage readScaled(int fd, int denominator, QSize size, qint64 limitBytes)
{
    return readWith(fd, denominator, size, limitBytes);
}

} // namespace ScaledJpeg
