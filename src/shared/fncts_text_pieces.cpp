/*
 * Cuts localised texts at their placeholder marker and joins the pieces again with values between
 * them.
 */
#include "shared/fncts_text_pieces.h"

#include "shared/fncts_message.h"

#include <QStringList>

namespace Fncts {

QString FracTexte(const QString& text, qint16 piece)
{
    const QStringList pieces = text.split(kPlaceholderMarker.toString());
    if (piece >= 1 && piece <= pieces.size())
        return pieces[piece - 1];
    MessageBox(QStringList{QStringLiteral("Error ! Please contact the authors."),
                           QStringLiteral("FracTexte. Partie = ") + QString::number(piece),
                           QStringLiteral(" "), text}
                   .join(u'\n'));
    return {};
}

QString filledText(const QString& text, const QString& value)
{
    return filledText(text, QStringList{value});
}

QString filledText(const QString& text, const QStringList& values)
{
    QString filled = FracTexte(text, 1);
    // Value i stands before piece i + 2: "a¿%b¿%c" with "1" and "2" gives "a1b2c". A value too
    // many is still appended, after FracTexte has shown its message.
    for (qsizetype i = 0; i < values.size(); ++i)
        filled += values[i] + FracTexte(text, qint16(i + 2));
    return filled;
}

} // namespace Fncts
