#pragma once
// Reading a gallery template, built-in or the user's, and the rules that
// turn its directives into settings. No widget is touched here: the gallery
// window applies what these give (win_galr_template_load.cpp).

#include "shared/folder_item.h"

#include <QImage>
#include <QAnyStringView>
#include <QLatin1StringView>
#include <QString>
#include <QStringList>

namespace TemplateLoad {

// The built-in templates' popup rows, in order, and their types.
inline constexpr QLatin1StringView kBuiltInTypes[] = {QLatin1StringView("GridG"), QLatin1StringView("ListV"),
                                                      QLatin1StringView("ListH")};

// Where the texts came from; the two folder cases make the template unusable.
enum class Source { Read, NoTemplatesFolder, NoTemplateFolder };

struct NavPictures {
    QImage prv, nxt, gal, fin, deb, zum, hom, mdw; // null when the template has none
};

struct Template {
    Source source = Source::Read;
    QString type;                 // as written in GalType, or "#"
    QString index;                // index.html, LF line ends
    QString page;                 // media.html, LF line ends
    QString css;                  // styl_gal.css, LF line ends
    NavPictures pictures;
    QStringList problems;         // what is wrong so far, in the order of the load
    QStringList missingPictures;  // built-in pictures that could not be read
};

// The built-in template of popup row 0, 1 or 2, its pictures copied at
// 144 dpi (the shared resource pictures are left as they are). An index
// resource of another GalType is an assertion; the row's type holds.
Template readBuiltIn(int row);
// A copy of a shared resource picture at 144 dpi; a null picture, and
// "<name>.png" added to `missing`, when the resource could not be read.
QImage builtInPicture(QImage* resource, const char* name, QStringList& missing);
// The user template whose popup row reads `rowText`, in `templatesFolder`.
Template readUser(const FolderItem& templatesFolder, const QString& rowText);

// Whether a type names a valid template ("GridG", "ListV", "ListH", any case).
bool isValidType(QAnyStringView type);
bool isType(QAnyStringView type, QAnyStringView name);

// A directive read as a number of settings kind `kind` (0 to 5): the number
// its value begins with, within the kind's limits. A value that needed the
// limits (missing, empty or out of range) is listed in `problems`.
qint32 numberOf(const QString& text, QLatin1StringView key, qint8 kind, QStringList& problems);
// A directive read as a popup row through `toRow` (-1 for none): a value
// naming no row of the `rowCount` is listed and gives row 1.
int choiceOf(const QString& text, QLatin1StringView key, qint8 (*toRow)(const QString&), int rowCount,
             QStringList& problems);

} // namespace TemplateLoad
