#pragma once
// Whether a JPEG file's data stop before the picture's end. Qt's reader
// then gives a whole picture all the same (what was missing is left grey)
// and says so only on the terminal; this tells how much was really there.
// Needs no window; reads the bytes it is given.

#include <QByteArray>

#include <optional>

namespace JpegDamage {

struct Report {
    int height = 0;       // the picture's rows
    int rowsRead = 0;     // the rows from the top that the data held whole
    bool allScans = true; // false: a picture in several scans (progressive)
                          // that lost its later ones, so all of it is coarser
};

// None for a JPEG whose data reach its end marker, and for data that are no
// JPEG. The check decodes at an eighth of the size, so it costs little.
std::optional<Report> check(const QByteArray& jpeg);

} // namespace JpegDamage
