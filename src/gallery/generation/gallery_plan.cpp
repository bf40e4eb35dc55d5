#include "gallery/generation/gallery_plan.h"

#include "gallery/templates/template_tags.h"

#include <QRegularExpression>
#include <QSet>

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

namespace {

// The longest head of `text` that takes at most `maxBytes` in UTF-8; a
// surrogate pair is never split.
QString utf8Head(const QString& text, int maxBytes)
{
    qsizetype i = 0;
    for (int bytes = 0; i < text.size();) {
        const char16_t c = text[i].unicode();
        const bool pair = QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const int width = pair ? 4 : c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
        if (bytes + width > maxBytes)
            break;
        bytes += width;
        i += pair ? 2 : 1;
    }
    return text.left(i);
}

} // namespace

QStringList fileBases(const QStringList& wanted, int maxBytes)
{
    QStringList out;
    QSet<QString> taken;
    for (qsizetype i = 0; i < wanted.size(); ++i) {
        // A name with nothing that fits, or nothing at all, takes the picture's number.
        const QString own = utf8Head(wanted[i], maxBytes).isEmpty() ? QString::number(i + 1) : wanted[i];
        QString base = utf8Head(own, maxBytes);
        for (int n = 2; taken.contains(base.toLower()); ++n) {
            const QString suffix = QStringLiteral("_%1").arg(n);
            base = utf8Head(own, maxBytes - int(suffix.size())) + suffix;
        }
        taken.insert(base.toLower());
        out << base;
    }
    return out;
}

QString pictureExtension(const QString& sourceName)
{
    static const QRegularExpression jpeg(QStringLiteral("\\.(jpe?g|jpe|jfif)$"),
                                         QRegularExpression::CaseInsensitiveOption);
    return jpeg.match(sourceName).hasMatch() ? QStringLiteral(".jpg") : QStringLiteral(".png");
}

QString fill(const QString& text, const Values& values)
{
    // No placeholder name is longer: a longer candidate is never copied or
    // lowered, and the closing brace found for one opening serves every
    // opening before it, so a text full of unknown tags is filled in one pass.
    constexpr qsizetype kLongestName = 32;
    const QString open = TemplateTags::kOpen;
    QString out;
    out.reserve(text.size() + text.size() / 2);
    qsizetype from = 0, close = -1;
    for (qsizetype at = text.indexOf(open, 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(open, at + open.size(), Qt::CaseInsensitive)) {
        if (close < at)
            close = text.indexOf(QLatin1Char('}'), at + open.size());
        if (close < 0)
            break;
        const qsizetype length = close - at - open.size();
        if (length > kLongestName)
            continue;
        const auto value = values.constFind(text.mid(at + open.size(), length).toLower());
        if (value == values.constEnd())
            continue; // not ours: kept, and looked into again after its opening
        out += QStringView(text).mid(from, at - from);
        out += *value;
        from = close + 1;
        at = from - open.size();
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
