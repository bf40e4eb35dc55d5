#pragma once
// The colour code text, the one textual form of a colour in the preferences
// and on screen: "&c" + red, green, blue and alpha as two hexadecimal digits
// each, where alpha 00 means opaque (the opposite of QColor's alpha).

#include <QColor>
#include <QString>
#include <QtGlobal>

namespace Fncts {

// The colour's code text, always 10 characters, upper-case digits.
QString ColConvEcrire(const QColor& colour);
// True when text is a colour code text (prefix in any case, digits in any
// case); colour then holds it, alpha included. False leaves colour untouched.
bool ColConvLire(QColor& colour, const QString& text);
// Two upper-case hexadecimal digits for 0..255, "--" for anything else.
QString ColConvDecHex(qint64 value);
// The text's last two characters read as hexadecimal digits (a shorter text
// is padded with "0" in front); -1 when either is no hexadecimal digit.
qint16 ColConvHexDec(const QString& text);

} // namespace Fncts
