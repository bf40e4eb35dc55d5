#include "shared/scaled_jpeg.h"

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdio>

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

// Decodes into `image`, made here, once the header is read. Apart from
// read(), so that nothing with a destructor lives in the frame setjmp
// returns to.
bool decode(jpeg_decompress_struct& cinfo, int denominator, qint64 limitBytes, QImage& image)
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
    const qint64 bytes = qint64(cinfo.output_width) * cinfo.output_height * (format == QImage::Format_RGB32 ? 4 : 1);
    if (limitBytes > 0 && bytes > limitBytes)
        return false;
    image = QImage(int(cinfo.output_width), int(cinfo.output_height), format);
    if (image.isNull())
        return false;
    jpeg_start_decompress(&cinfo);
    std::array<JSAMPROW, 16> rows;
    while (cinfo.output_scanline < cinfo.output_height) {
        const int from = int(cinfo.output_scanline);
        const int count = std::min(int(rows.size()), int(cinfo.output_height) - from);
        for (int i = 0; i < count; ++i)
            rows[std::size_t(i)] = image.scanLine(from + i);
        jpeg_read_scanlines(&cinfo, rows.data(), JDIMENSION(count));
    }
    jpeg_finish_decompress(&cinfo);
    return true;
}

} // namespace

QImage read(int fd, int denominator, qint64 limitBytes)
{
    jpeg_decompress_struct cinfo{};
    Errors errors{};
    Source source{};
    QImage image;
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
    const bool ok = decode(cinfo, denominator, limitBytes, image);
    jpeg_destroy_decompress(&cinfo);
    return ok ? image : QImage();
}

} // namespace ScaledJpeg
