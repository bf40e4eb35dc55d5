#pragma once
// The capture viewer's three factors as numbers: the steps of the display
// scale, the DPI and the dimension coefficients, the output and display
// sizes under the 32767-pixel side limit, and the read-outs. Rounding is to
// the nearest whole number, halves away from zero, everywhere in the viewer.

#include <QSize>
#include <QString>
#include <QtGlobal>

#include <array>

namespace ViewerScale {

inline constexpr qint32 kSideLimit = 32767;
using ScaleTable = std::array<double, 19>;

// x rounded to the nearest whole number.
qint64 nearest(double x);

// One step of the display scale by `dir` (-1 or 1; 0 leaves it): to the
// neighbouring table entry, or by 0.01 with `fine`, within 0.01 .. the last
// entry (a plain step down never goes below the first entry).
double stepEch(const ScaleTable& table, double ech, int dir, bool fine);
// One step of the DPI coefficient, within 1 .. 10 (a higher one only goes down).
qint16 stepDpi(qint16 dpi, int dir);
// One step of the dimension coefficient: whole steps run x10 .. x1, /2 .. /10
// (as 10 .. 1, -2 .. -10); `fine` moves a multiplier by tenths within 0.1 .. 10.
double stepDim(double dim, int dir, bool fine);

// The DPI coefficient of a resolution: the mean of the whole seventieths of
// both axes, at least 1.
qint16 coeffDpiFor(qint16 dpiH, qint16 dpiV);

// The saved size of a w x h working picture under the dimension coefficient.
QSize outputSize(qint32 w, qint32 h, double coeffDim);

// The factors and sizes FaireImgDest builds with. A coefficient whose output
// would exceed the side limit is lowered to the largest whole multiplier
// that fits, or, when none does, to the smallest divisor that fits (never
// 0); a display scale whose display size would exceed it to the largest
// hundredth that fits. `lowered` tells that either happened.
struct Fit {
    double coeffDim = 1;
    double echAff = 1;
    QSize output;   // the saved size
    QSize built;    // the size to build: the display size with `display`, else the output
    bool lowered = false;
};
Fit fitToLimit(qint32 w, qint32 h, double coeffDim, double echAff, bool display);

// "x2 - 200 x 100" or "/3 - 333 x 250".
QString dimReadOut(double coeffDim, QSize output);
// "@2x - 144 x 144".
QString dpiReadOut(qint16 coeffDpi, qint16 dpiH, qint16 dpiV);
// "150%".
QString echReadOut(double echAff);
// The viewer's range of resolutions. A picture always has one (so a save
// always writes it), and the top's DPI coefficient (17) still shows a
// picture of a few hundred pixels; a file that declares more, or nothing
// usable, is held inside the range.
inline constexpr qint16 kMinDpi = 1;
inline constexpr qint16 kMaxDpi = 1200;
// A resolution to the nearest whole dpi, clamped into the range, never wrapped.
qint16 dpiValue(double dpi);
// The resolution written at coefficient c over a base resolution (kept
// exact, so the coefficient derived from a picture gives its own back).
qint16 outputDpi(qint16 coeffDpi, double baseDpi);

// A typed display scale: blanks removed, the leading decimal number (a point
// as separator) over 100; 0 when the text starts with no number.
double typedScale(const QString& text);

} // namespace ViewerScale
