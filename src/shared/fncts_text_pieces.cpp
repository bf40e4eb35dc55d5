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
    return FracTexte(text, 1) + value + FracTexte(text, 2);
}

} // namespace Fncts
