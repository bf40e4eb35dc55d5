#pragma once
// Reading gallery template texts: the text between two markers, the values
// of the template directives and the split of an index text into its five
// pieces. Pure text work: safe on any thread. A line end is a line feed; the
// loader normalises texts to LF before they get here.

#include <QLatin1StringView>
#include <QString>

namespace TemplateText {

// Where RetTxtEntre's result ends, relative to the end marker.
enum EndMode : qint8 {
    UpToMarker = 0,     // before the end marker
    UpToLineBefore = 1, // before the line feed that ends the line above the marker's line
    ToEndOfLine = 2,    // before the line feed that ends the marker's line
    UpToMarkerOrLine = 3 // before the end marker or the next line feed, whichever comes first
};

// The part of `text` after the first `start` (from the beginning when
// `start` is empty; the empty text when it does not occur), ending as `mode`
// says at the first `end` after it (the rest of the text when `end` is
// empty). Searches ignore letter case. A mode outside 0 to 3 is an internal
// inconsistency: an assertion message and the empty text.
QString RetTxtEntre(const QString& text, const QString& start, const QString& end, qint8 mode);

// "{Bvk-Soft:" + key + "}=", the text a directive is found by.
QString directiveTag(QLatin1StringView key);
// The value of the first directive `key` in `text`: up to the first blank or
// line feed after its "=", empty when the key does not occur.
QString directiveValue(const QString& text, QLatin1StringView key);
// `text` with the value of its first directive `key` replaced by `value`,
// the key written in its own letter case. A missing directive or one of
// empty value is left as it stands.
QString rewriteDirective(const QString& text, QLatin1StringView key, const QString& value);

// The five pieces of an index text; joined in this order they are the text.
struct IndexPieces {
    QString TxtGdeb; // index head: up to the end of the RowBegin line, without its line feed
    QString TxtLdeb; // row head: up to the end of the ColumnBegin line, without its line feed
    QString TxtLign; // cell: up to the line before the ColumnEnd line
    QString TxtLfin; // row tail: from the ColumnEnd line to the line before the RowEnd line
    QString TxtGfin; // index tail: from the RowEnd line to the end
    QString joined() const { return TxtGdeb + TxtLdeb + TxtLign + TxtLfin + TxtGfin; }
};
// Missing or misplaced markers give empty pieces, never a failure.
IndexPieces CreerTxtG(const QString& index);

} // namespace TemplateText
