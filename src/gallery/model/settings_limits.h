#pragma once
// The limits of the gallery's six numeric settings, shared by the settings
// fields, the template loading (the directives' values) and the generation.

#include <QString>
#include <QtGlobal>

namespace GallerySettings {

// The kinds, in the order of the table below.
enum Kind : qint8 { GridRows, GridColumns, ThumbWidth, ThumbHeight, PictWidth, PictHeight };

struct Limit {
    qint32 lowest;
    qint32 highest;
};
inline constexpr Limit kLimits[] = {{1, 999}, {1, 999}, {10, 1000}, {10, 1000}, {10, 4000}, {10, 4000}};

// `value` within the limits of `kind`. Another kind: an assertion message,
// and the value unchanged.
qint32 RetNbreCtrl(qint32 value, qint8 kind);

// A text's leading decimal number, as the fields and the directives are read:
// blanks skipped, then an optional sign, digits, a fraction and an exponent;
// 0 when there is none. Truncated toward zero, held to the 32-bit range.
qint32 leadingNumber(const QString& text);

// The text a field of `kind` holding `text` must show: its number within the
// limits, in plain digits.
QString fieldText(const QString& text, qint8 kind);

} // namespace GallerySettings
