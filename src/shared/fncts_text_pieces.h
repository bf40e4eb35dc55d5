#pragma once
// Cutting a localised text at its placeholder markers.
#include <QString>
#include <QStringList>

namespace Fncts {

// The placeholder marker of the localised texts: a caller puts a value where
// it stands.
inline constexpr QStringView kPlaceholderMarker = u"¿%";

// Piece `piece` (from 1) of `text` cut at its placeholder markers: a text with
// k markers has k + 1 pieces, and markers belong to none. Out of range: an
// assertion message and the empty text.
QString FracTexte(const QString& text, qint16 piece);

// A text with one placeholder marker, `value` put in its place.
QString filledText(const QString& text, const QString& value);
// A text with as many markers as `values`, each put in its place in order.
QString filledText(const QString& text, const QStringList& values);

} // namespace Fncts
