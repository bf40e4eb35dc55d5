#include "gallery/window/gallery_names.h"

#include "shared/fncts_paths.h"

#include <QList>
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

QString GalleryNames::FolderName(const QString& text)
{
    return webSafe(Fncts::NrmStgEnc(text), true).left(50);
}
