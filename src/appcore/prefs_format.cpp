/*
 * Turns preference values into single lines of text and back. Writing flattens a value so that it
 * stays on its line, and reading cuts that line at the first separator. The numeric readers all go
 * through Number, so malformed text ends as 0 or a range limit instead of an error.
 */
#include "appcore/prefs_format.h"

#include "shared/colour_button.h"
#include "shared/fncts_colour.h"
#include "shared/fncts_message.h"
#include "shared/fncts_paths.h"
#include "shared/fncts_text.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Prefs {

namespace {
// Writing and reading share this pattern; milliseconds and time zone are not kept.
const QString kDateFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
} // namespace

QString Line(const QString& key, const QString& value)
{
    QString flat = value;
    flat.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return key + Separator + flat + QLatin1Char('\n');
}

std::optional<std::pair<QString, QString>> Split(const QString& line)
{
    const qsizetype at = line.indexOf(Separator);
    if (at < 0)
        return std::nullopt;
    return std::make_pair(line.left(at), line.mid(at + Separator.size()));
}

double Number(const QString& value)
{
    static const QRegularExpression leading(QStringLiteral(R"(^\s*([+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?))"));
    const QRegularExpressionMatch m = leading.match(value);
    if (!m.hasMatch())
        return 0;
    const double n = m.captured(1).toDouble();
    // "1e999" matches the pattern but overflows to infinity, so it reads as 0, not as the caller's
    // upper limit.
    return std::isfinite(n) ? n : 0;
}

qint16 number16(const QString& value)
{
    return qint16(numberLimited(value, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()));
}

qint64 numberLimited(const QString& value, qint64 low, qint64 high)
{
    // The clamp must precede the cast, as converting an out-of-range double is undefined. Through
    // number16, "70000" gives 32767 and "-3.9" gives -3.
    return qint64(std::trunc(std::clamp(Number(value), double(low), double(high))));
}

QList<qint16> fields16(const QString& value, int count)
{
    const QStringList fields = value.split(QLatin1Char(','));
    QList<qint16> out;
    // The list has exactly `count` entries whatever the text: "5,,x" with a count of 4 gives 5, 0,
    // 0, 0.
    for (int k = 0; k < count; ++k)
        out << (k < fields.size() ? number16(fields[k]) : qint16(0));
    return out;
}

bool Boolean(const QString& value) { return Fncts::BoolFromText(value.trimmed()); }

QString dateText(const QDateTime& date) { return date.isValid() ? date.toString(kDateFormat) : QString(); }

QDateTime dateFromText(const QString& value) { return QDateTime::fromString(value, kDateFormat); }

QString joined(const QList<int>& numbers)
{
    QStringList texts;
    for (int n : numbers)
        texts << QString::number(n);
    return texts.join(QLatin1Char(','));
}

QString pathText(const FolderItem& item, bool dropFinalColon)
{
    if (item.isNil())
        return {};
    QString text = Fncts::AbsPath_f(item, true);
    if (dropFinalColon && text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text;
}

QColor carriedColour(const QString& text)
{
    QColor colour = ColourButton::kDefault;
    Fncts::ColConvLire(colour, text);
    // Only the transparency is lost; red, green and blue stay as read.
    if (colour.alpha() != 255) {
        Fncts::MessageBox(QStringLiteral("Error ! Please contact the authors, WinMain.Open - PrefsCharger\n"
                                         "Can't select a color with transparency."));
        colour.setAlpha(255);
    }
    return colour;
}

} // namespace Prefs
