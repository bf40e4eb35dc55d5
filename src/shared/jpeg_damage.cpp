/*
 * Decodes a JPEG that lacks its end marker, to find the output row at which libjpeg first ran out
 * of data. check() turns away other input first, then decodes with two hooks of its own: fail()
 * jumps back into check() on a fatal error, note() stores the row in the Errors object. That row,
 * counted at an eighth of the size, becomes the report's figure.
 */
#include "shared/jpeg_damage.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>

namespace JpegDamage {

namespace {

// mgr must stay the first member: libjpeg hands back a pointer to it alone, which fail() and
// note() cast to the whole struct.
struct Errors {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    int eofScanline = -1; // the output row being made when the data ran out
};

// libjpeg requires that error_exit never returns.
void fail(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<Errors*>(cinfo->err)->jump, 1); }

void note(j_common_ptr cinfo, int level)
{
    auto* errors = reinterpret_cast<Errors*>(cinfo->err);
    // Warnings come with level -1. The first one counts, since later ones would move the row
    // further down.
    if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF && errors->eofScanline < 0)
        errors->eofScanline = int(reinterpret_cast<j_decompress_ptr>(cinfo)->output_scanline);
}

// The data end in the end marker, perhaps followed by padding.
bool reachesEnd(const QByteArray& jpeg)
{
    qsizetype end = jpeg.size();
    // Bytes FF D9 00 0A shrink to FF D9 and pass.
    while (end > 0 && (jpeg[end - 1] == '\0' || jpeg[end - 1] == '\n' || jpeg[end - 1] == '\r'))
        --end;
    return end >= 2 && quint8(jpeg[end - 2]) == 0xFF && quint8(jpeg[end - 1]) == 0xD9;
}

} // namespace

std::optional<Report> check(const QByteArray& jpeg)
{
    if (jpeg.size() < 4 || quint8(jpeg[0]) != 0xFF || quint8(jpeg[1]) != 0xD8 || reachesEnd(jpeg))
        return std::nullopt;
    jpeg_decompress_struct cinfo{};
    Errors errors{};
    cinfo.err = jpeg_std_error(&errors.mgr);
    errors.mgr.error_exit = fail;
    errors.mgr.emit_message = note;
    // Set before the decoder is created, as creating it can already fail.
    if (setjmp(errors.jump)) {
        // Data too broken for libjpeg: Qt's reader gave up on them as well.
        jpeg_destroy_decompress(&cinfo);
        return std::nullopt;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(jpeg.constData()), (unsigned long)jpeg.size());
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&cinfo);
        return std::nullopt;
    }
    cinfo.scale_num = 1;
    cinfo.scale_denom = 8;
    cinfo.dct_method = JDCT_IFAST;
    cinfo.do_fancy_upsampling = FALSE;
    const bool oneScan = !jpeg_has_multiple_scans(&cinfo);
    Report report{int(cinfo.image_height), 0, oneScan};
    // Several scans are all read in here, before any row comes out, so their eofScanline tells
    // nothing about rows.
    jpeg_start_decompress(&cinfo);
    std::vector<JSAMPLE> row(std::size_t(cinfo.output_width) * cinfo.output_components);
    JSAMPROW rows[] = {row.data()};
    while (cinfo.output_scanline < cinfo.output_height)
        jpeg_read_scanlines(&cinfo, rows, 1);
    jpeg_abort_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    // With one scan, a first warning at output row 40 gives 320 rows.
    if (errors.eofScanline < 0)
        return std::nullopt;
    // Each output row stands for eight rows of the picture.
    report.rowsRead = oneScan ? std::min(report.height, errors.eofScanline * 8) : 0;
    return report;
}

} // namespace JpegDamage
