#include "gallery/generation/gallery_plan.h"

#include "gallery/templates/template_tags.h"

#include <QRegularExpression>

namespace GalleryPlan {

QString htmlEscape(const QString& text)
{
    QString out = text.toHtmlEscaped();
    out.replace(QLatin1Char('\''), QLatin1String("&#39;"));
    return out;
}

QString urlSegment(const QString& name)
{
    return QString::fromLatin1(name.toUtf8().toPercentEncoding());
}

Grid gridFor(const QString& type, int rows, int columns)
{
    if (type.compare(QLatin1String("ListV"), Qt::CaseInsensitive) == 0)
        return {999, 1};
    if (type.compare(QLatin1String("ListH"), Qt::CaseInsensitive) == 0)
        return {1, 999};
    return {qMax(1, rows), qMax(1, columns)};
}

int indexCount(int pictures, const Grid& grid)
{
    return qMax(1, (pictures + grid.perPage() - 1) / grid.perPage());
}

int indexOf(int index, const Grid& grid)
{
    return index / grid.perPage() + 1;
}

QString indexPageName(int page)
{
    return page <= 1 ? QStringLiteral("index.html") : QStringLiteral("index_%1.html").arg(page);
}

QString formattedName(qint32 format, const QString& name, int number)
{
    switch (format) {
    case 1:
        return name.toLower();
    case 2:
        return QString::number(number);
    case 3:
        return QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0'));
    default:
        return name;
    }
}

QString pictureExtension(const QString& sourceName)
{
    static const QRegularExpression jpeg(QStringLiteral("\\.(jpe?g|jpe|jfif)$"),
                                         QRegularExpression::CaseInsensitiveOption);
    return jpeg.match(sourceName).hasMatch() ? QStringLiteral(".jpg") : QStringLiteral(".png");
}

QString fill(const QString& text, const Values& values)
{
    const QString open = TemplateTags::kOpen;
    QString out;
    out.reserve(text.size() + text.size() / 2);
    qsizetype from = 0;
    while (true) {
        const qsizetype at = text.indexOf(open, from, Qt::CaseInsensitive);
        const qsizetype close = at < 0 ? -1 : text.indexOf(QLatin1Char('}'), at + open.size());
        if (close < 0)
            break;
        const auto value = values.constFind(text.mid(at + open.size(), close - at - open.size()).toLower());
        out += QStringView(text).mid(from, at - from);
        if (value == values.constEnd()) {
            // Not ours: keep the opening and look for tags again after it.
            out += QStringView(text).mid(at, open.size());
            from = at + open.size();
            continue;
        }
        out += *value;
        from = close + 1;
    }
    out += QStringView(text).mid(from);
    return out;
}

void addMarkerRemovals(Values& values)
{
    for (const QLatin1StringView marker : TemplateTags::kSplitMarkers)
        values.insert(QString(marker).toLower(), QString());
}

} // namespace GalleryPlan
