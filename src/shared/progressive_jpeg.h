#pragma once
// A reader for progressive JPEG files at a reduced size, for the gallery.
//
// libjpeg keeps every coefficient of a progressive picture until its last
// scan, over 4 bytes a pixel whatever size it is decoded at, so that a few
// large photos decoded side by side fill the memory. This reader keeps of
// each 8×8 block only the frequencies its reduced pixels take (each pixel
// the mean of the block's picture over the samples it covers), and a bit a
// coefficient of where earlier scans left non-zero values, which the
// refinement scans' decoding depends on: at 1/4, 40 bytes a block of
// brightness and 16 of colour instead of 128. A subsampled component's
// blocks give more pixels, so that colour keeps the reduced resolution.
//
// It reads Huffman-coded progressive files of 8-bit samples, grey or YCbCr
// with whole sampling ratios, whose scans bring every coefficient whole. For
// anything else, for a damaged file, for one that ends before its last scan
// (libjpeg smooths what such a picture lacks) and for a picture whose full
// size exceeds QImageReader's allocation limit it gives a null image, and the
// caller reads the file the usual way, which handles the other kinds and
// recovers what it can of damage. Whatever it reads, libjpeg reads to the
// same picture, reduced.

#include <QImage>
#include <QSize>
#include <QString>

namespace ProgressiveJpeg {

// Whether the file at `path` is a progressive JPEG: its frame header names a
// progressive process (found in the first 64 KiB, after the markers before it).
bool isProgressive(const QString& path);

// The largest reduction, 8, 4 or 2, that leaves a picture of `stored` pixels
// at least `needed` (rounded up, as libjpeg's scaled decoding does); 1 when
// none does.
int denominatorFor(QSize stored, QSize needed);

// The memory read() takes for the file at `path` at 1/`denominator`, from
// its header, in bytes; 0 when it does not read the file.
qint64 workingBytes(const QString& path, int denominator);

// The picture at 1/`denominator` (4 or 8; at 1/2 the reader would keep as
// much as libjpeg) of its stored size, rounded up, as it is stored (its EXIF
// orientation not applied): RGB32 for colour, Grayscale8 for grey; null
// when this reader does not read the file.
QImage read(const QString& path, int denominator);

} // namespace ProgressiveJpeg
