/*
 * Reads a whole number from the start of a text and holds it to the range of its setting;
 * fieldText chains the two steps, so that "5000" for ThumbWidth becomes "1000".
 */
#include "gallery/model/settings_limits.h"

#include "shared/fncts_assert.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace GallerySettings {

qint32 RetNbreCtrl(qint32 value, qint8 kind)
{
    if (kind < 0 || kind >= qint8(std::size(kLimits))) {
        Fncts::assertLine(QStringLiteral("RetValCtrl, CeCtrl = ") + QString::number(kind));
        return value;
    }
    const Limit limit = kLimits[kind];
    return qBound(limit.lowest, value, limit.highest);
}

qint32 leadingNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch())
        return 0;
    // The fraction is dropped, not rounded: "12.9" gives 12 and "-0.5" gives 0.
    const double value = std::trunc(m.captured(0).trimmed().toDouble());
    if (std::isnan(value))
        return 0;
    // Bounded while still a double, because casting an out-of-range double to an integer is
    // undefined: "1e12" gives 2147483647.
    return qint32(qBound<double>(std::numeric_limits<qint32>::min(), value, std::numeric_limits<qint32>::max()));
}

QString fieldText(const QString& text, qint8 kind) { return QString::number(RetNbreCtrl(leadingNumber(text), kind)); }

} // namespace GallerySettings
