/*
 * Cuts template texts at tags and markers, letter case ignored. RetTxtEntre does all the searching
 * for a cut: directiveValue gives it a directive's tag as start, while CreerTxtG gives it an empty
 * start, so that each result is a prefix whose length tells where the next piece begins. No state
 * is kept between calls, and rewriteDirective returns a changed copy.
 */
#include "gallery/templates/template_text.h"

#include "gallery/templates/template_tags.h"
#include "shared/fncts_message.h"

namespace TemplateText {

QString RetTxtEntre(const QString& text, const QString& start, const QString& end, qint8 mode)
{
    qsizetype s = 0;
    if (!start.isEmpty()) {
        const qsizetype found = text.indexOf(start, 0, Qt::CaseInsensitive);
        if (found < 0)
            return {};
        s = found + start.size();
    }
    if (end.isEmpty())
        return text.mid(s);
    const qsizetype c = text.indexOf(end, s, Qt::CaseInsensitive);
    switch (mode) {
    case UpToMarker:
        return c < 0 ? QString() : text.mid(s, c - s);
    case UpToLineBefore: {
        // Reached with s equal to c too, when the marker opens the text: the loop then does not
        // run and the result is empty.
        if (c < 0)
            return {};
        // The character at s itself is never taken for the line end.
        for (qsizetype p = c; p > s; --p)
            if (text.at(p) == u'\n')
                return text.mid(s, p - s);
        return {};
    }
    case ToEndOfLine: {
        if (c < 0)
            return {};
        const qsizetype e = text.indexOf(u'\n', c);
        return text.mid(s, (e < 0 ? text.size() : e) - s);
    }
    case UpToMarkerOrLine: {
        // A missing marker or line feed counts as the end of the text, so the nearer stop wins:
        // "120\nab cd" gives "120", although the blank comes later.
        const qsizetype stop = c < 0 ? text.size() : c;
        const qsizetype d = text.indexOf(u'\n', s);
        return text.mid(s, std::min(stop, d < 0 ? text.size() : d) - s);
    }
    default:
        Fncts::MessageBox(QStringLiteral("Error ! Please contact the authors.\nRetTxtEntre, which TpTypEoF?\n"
                                         "TpTypEoF = ")
                          + QString::number(mode));
        return {};
    }
}

QString directiveTag(QLatin1StringView key)
{
    return TemplateTags::tag(key) + QLatin1Char('=');
}

QString directiveValue(const QString& text, QLatin1StringView key)
{
    return RetTxtEntre(text, directiveTag(key), QStringLiteral(" "), UpToMarkerOrLine);
}

QString rewriteDirective(const QString& text, QLatin1StringView key, const QString& value)
{
    const QString old = directiveValue(text, key);
    if (old.isEmpty())
        return text;
    // The first occurrence of tag + value is the directive just read: an
    // earlier tag would have been the one read.
    const QString found = directiveTag(key) + old;
    const qsizetype at = text.indexOf(found, 0, Qt::CaseInsensitive);
    QString result = text;
    return result.replace(at, found.size(), directiveTag(key) + value);
}

IndexPieces CreerTxtG(const QString& index)
{
    const auto prefix = [](const QString& text, QLatin1StringView marker, qint8 mode) {
        return RetTxtEntre(text, QString(), TemplateTags::tag(marker), mode);
    };
    IndexPieces p;
    p.TxtGdeb = prefix(index, TemplateTags::kRowBegin, ToEndOfLine);
    // The line feed left out of TxtGdeb opens this rest, so joining loses nothing. Without
    // RowBegin the head is empty and the rest is the whole index.
    const QString rest = index.mid(p.TxtGdeb.size());
    // RowEnd is cut before the column markers are sought, which keeps their search inside the row.
    // Without RowEnd, rows is empty and TxtGfin takes all the rest.
    const QString rows = prefix(rest, TemplateTags::kRowEnd, UpToLineBefore);
    p.TxtGfin = rest.mid(rows.size());
    p.TxtLdeb = prefix(rows, TemplateTags::kColumnBegin, ToEndOfLine);
    const QString cellAndTail = rows.mid(p.TxtLdeb.size());
    p.TxtLign = prefix(cellAndTail, TemplateTags::kColumnEnd, UpToLineBefore);
    p.TxtLfin = cellAndTail.mid(p.TxtLign.size());
    return p;
}

} // namespace TemplateText
