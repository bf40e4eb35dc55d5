/*
 * Turns a colour into its ten-character code text and back. Writing sends each channel through
 * ColConvDecHex, reading sends each pair of digits through ColConvHexDec, and alpha is inverted
 * both ways.
 */
#include "shared/fncts_colour.h"

namespace Fncts {

namespace {

const QString kPrefix = QStringLiteral("&c");
const QString kDigits = QStringLiteral("0123456789ABCDEF");

// The text's alpha counts transparency, QColor's counts opacity; the same
// mapping turns either into the other.
int flipAlpha(int alpha)
{
    return 255 - alpha;
}

// The value of an ASCII hexadecimal digit in either case, -1 for any other.
int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    return -1;
}

} // namespace

QString ColConvEcrire(const QColor& colour)
{
    // Opaque red has alpha 255, which flips to 0, so the text is "&cFF000000".
    return kPrefix + ColConvDecHex(colour.red()) + ColConvDecHex(colour.green())
        + ColConvDecHex(colour.blue()) + ColConvDecHex(flipAlpha(colour.alpha()));
}

bool ColConvLire(QColor& colour, const QString& text)
{
    if (text.size() != 10 || !text.startsWith(kPrefix, Qt::CaseInsensitive))
        return false;
    // All eight digits are checked before colour is written, so ColConvHexDec cannot answer -1
    // below.
    for (qsizetype i = 2; i < 10; ++i)
        if (hexDigit(text[i]) < 0)
            return false;
    colour = QColor(ColConvHexDec(text.mid(2, 2)), ColConvHexDec(text.mid(4, 2)),
                    ColConvHexDec(text.mid(6, 2)), flipAlpha(ColConvHexDec(text.mid(8, 2))));
    return true;
}

QString ColConvDecHex(qint64 value)
{
    if (value < 0 || value > 255)
        return QStringLiteral("--");
    // For 200, the quotient 12 and the remainder 8 give "C8".
    return QString(kDigits[value / 16]) + kDigits[value % 16];
}

qint16 ColConvHexDec(const QString& text)
{
    // Padding makes both index reads valid even for an empty text, which reads as 0; "F" becomes
    // "0F", so 15.
    const QString padded = text.rightJustified(2, u'0');
    const int high = hexDigit(padded[padded.size() - 2]);
    const int low = hexDigit(padded[padded.size() - 1]);
    if (high < 0 || low < 0)
        return -1;
    return qint16(16 * high + low);
}

} // namespace Fncts
