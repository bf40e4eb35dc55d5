#pragma once
// A JPEG decoded at a reduced size straight into the picture, for the
// gallery: libjpeg writes RGB32's bytes itself, where Qt's reader has it
// write 3 bytes a pixel and converts them into a second picture.
//
// Only the halvings: libjpeg also scales by other eighths, but the odd ones
// lose detail the filter cannot restore (a 1680-pixel photo at 5/8 came out
// 23 dB worse than decoded whole and filtered), and 6/8 keeps too little
// more speed for what it loses.
//
// It reads YCbCr and grey files whose data are whole. For any other colour
// space, and for a file libjpeg warns about or fails on, it gives a null
// image, and the caller reads the file the usual way, which reports and
// recovers damage.

#include <QImage>
#include <QSize>

namespace ScaledJpeg {

// The JPEG open on the file descriptor `fd` (read from its start, its
// offset left alone) at 1/`denominator` (1, 2, 4 or 8; ProgressiveJpeg::
// denominatorFor chooses it) of its stored size, rounded up, as it is stored
// (its EXIF orientation not applied): RGB32 for colour, Grayscale8 for grey;
// null when it is not read (above), or when the picture would take more
// than `limitBytes` (0: no limit, as
// QImageReader's allocation limit).
QImage read(int fd, int denominator, qint64 limitBytes);

// read() filtered to `size` by LanczosScale, to the bit; colour goes into
// the filter a few rows at a time, so the decoded picture is never whole in
// memory.
QImage readScaled(int fd, int denominator, QSize size, qint64 limitBytes);

} // namespace ScaledJpeg
