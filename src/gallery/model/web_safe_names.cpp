#include "gallery/model/gallery_names.h"

#include "shared/fncts_paths.h"

#include <QList>

#include <algorithm>
#include <initializer_list>
#include <QPair>

namespace {

const QString kAllowed = QStringLiteral(
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_.~!'();@&=+$,[]*");

// The folding table, in the order it is applied; both sides in the same
// normal form as the names it meets.
QList<QPair<QString, QString>> buildTable()
{
    const QList<QPair<const char*, const char*>> groups = {
        {" ", "_"},      {"œ", "oe"},     {"æ", "ae"},     {"ß", "ss"},   {"áàâä", "a"}, {"ç", "c"},
        {"éèêë", "e"},   {"íìîï", "i"},   {"óòôö", "o"},   {"úùûü", "u"}, {"ÿ", "y"},    {"Œ", "OE"},
        {"Æ", "AE"},     {"ÁÀÂÄ", "A"},   {"Ç", "C"},      {"ÉÈÊË", "E"}, {"ÍÌÎÏ", "I"}, {"ÓÒÔÖ", "O"},
        {"ÚÙÛÜ", "U"}};
    QList<QPair<QString, QString>> table;
    for (const auto& [found, replacement] : groups)
        for (const QChar c : QString::fromUtf8(found))
            table.append({Fncts::NrmStgEnc(QString(c)), Fncts::NrmStgEnc(QString::fromUtf8(replacement))});
    return table;
}

} // namespace

QString GalleryNames::webSafe(const QString& text, bool translit)
{
    static const QList<QPair<QString, QString>> table = buildTable();
    QString result = text;
    if (translit)
        for (const auto& [found, replacement] : table)
            result.replace(found, replacement, Qt::CaseSensitive);
    // Characters are matched exactly: a case-insensitive match would let a
    // sign that folds to an ASCII letter (the Kelvin sign) through, or remove
    // that letter along with it.
    result.removeIf([](QChar c) { return !kAllowed.contains(c, Qt::CaseSensitive); });
    return result;
}

namespace {

// The place of `text` in `values` (whole text, any letter case); -1 if none.
qint8 indexOf(const QString& text, std::initializer_list<const char*> values)
{
    qint8 i = 0;
    for (const char* value : values) {
        if (text.compare(QLatin1String(value), Qt::CaseInsensitive) == 0)
            return i;
        ++i;
    }
    return -1;
}

} // namespace

qint8 GalleryNames::dpiIndex(const QString& text) { return indexOf(text, {"@1x", "@2x", "@3x"}); }

qint8 GalleryNames::nameFormatIndex(const QString& text)
{
    return indexOf(text, {"FileNameAsIs", "FileNameLowercase", "Number1,2,3", "Number001,002,003"});
}

QString GalleryNames::FolderName(const QString& text)
{
    const QString name = webSafe(Fncts::NrmStgEnc(text), true).left(50);
    // "." and ".." name no folder of their own: such a name counts as none.
    const bool onlyDots = std::all_of(name.begin(), name.end(), [](QChar c) { return c == QLatin1Char('.'); });
    return onlyDots ? QString() : name;
}
