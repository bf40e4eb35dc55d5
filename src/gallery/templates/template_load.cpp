/*
 * Gathers the texts and navigation pictures of a template, from the built-in resources or from a
 * user's folder, into one Template. Neither reader gives up over a missing picture or a wrong
 * type: what is amiss is recorded in the Template or shown in a message, and the rest is still
 * loaded. The value readers numberOf and choiceOf work the same way on a loaded text, replacing a
 * bad value with a usable one and adding it to the caller's list of problems.
 */
#include "gallery/templates/template_load.h"

#include "gallery/templates/gallery_pictures.h"
#include "gallery/templates/template_tags.h"
#include "gallery/templates/template_text.h"
#include "gallery/model/gallery_text_files.h"
#include "gallery/model/settings_limits.h"
#include "shared/fncts_message.h"
#include "shared/fncts_paths.h"
#include "shared/resources.h"


namespace TemplateLoad {

namespace {

using namespace TemplateTags;

} // namespace

QImage builtInPicture(QImage* resource, const char* name, QStringList& missing)
{
    // The null picture returned lets the loading go on, while the list collects every absent name,
    // such as "ImgGal.png".
    if (!resource) {
        missing << QLatin1String(name) + QLatin1String(".png");
        return {};
    }
    QImage copy = *resource; // the shared picture keeps its own resolution
    GalleryPictureSize::setDpi(copy, 144);
    return copy;
}

bool isType(QAnyStringView type, QAnyStringView name)
{
    return QAnyStringView::compare(type, name, Qt::CaseInsensitive) == 0;
}

bool isValidType(QAnyStringView type)
{
    return std::any_of(std::begin(kBuiltInTypes), std::end(kBuiltInTypes),
                       [&](QLatin1StringView t) { return isType(type, t); });
}

// The row must be 0, 1 or 2, for the grid, the vertical list and the horizontal list: it indexes
// the tables without a check, and their order must stay the same as that of kBuiltInTypes.
Template readBuiltIn(int row)
{
    using namespace Resources;
    Template t;
    t.type = kBuiltInTypes[row];
    const QString texts[][2] = {{IndexG(), MediaG()}, {IndexV(), MediaV()}, {IndexH(), MediaH()}};
    t.index = GalleryText::lfLineEnds(texts[row][0]);
    t.page = GalleryText::lfLineEnds(texts[row][1]);
    t.css = GalleryText::lfLineEnds(styl_gal());
    // A missing text is the missing resources' fault, told in their own dialog.
    if (!t.index.isEmpty() && !isType(TemplateText::directiveValue(t.index, kGalType), t.type))
        Fncts::MessageBox(QStringLiteral("Error ! Please contact the authors.\nPopMenuTheme.SelectionChanged, "
                                         "The default gallery '%1' type is wrong.")
                              .arg(t.type));
    NavPictures& p = t.pictures;
    QStringList& missing = t.missingPictures;
    // The grid has a gal picture where the two lists have a fin and deb pair; the members not set
    // here stay null.
    if (row == 0) {
        p.gal = builtInPicture(ImgGal(), "ImgGal", missing);
    } else if (row == 1) {
        p.fin = builtInPicture(ImgDwn(), "ImgDwn", missing);
        p.deb = builtInPicture(ImgUpw(), "ImgUpw", missing);
    } else {
        p.fin = builtInPicture(ImgRht(), "ImgRht", missing);
        p.deb = builtInPicture(ImgLft(), "ImgLft", missing);
    }
    p.prv = builtInPicture(ImgPrv(), "ImgPrv", missing);
    p.nxt = builtInPicture(ImgNxt(), "ImgNxt", missing);
    p.zum = builtInPicture(ImgZum(), "ImgZum", missing);
    p.hom = builtInPicture(ImgHom(), "ImgHom", missing);
    p.mdw = builtInPicture(ImgMdw(), "ImgMdw", missing);
    return t;
}

Template readUser(const FolderItem& templatesFolder, const QString& rowText)
{
    Template t;
    // Stands for "no valid type" and remains in place on the early returns below as well as after
    // a wrong GalType.
    t.type = QStringLiteral("#");
    if (templatesFolder.isNil() || !templatesFolder.isFolder()) {
        // Tells the caller which folder was lacking; the texts and pictures are then left empty.
        t.source = Source::NoTemplatesFolder;
        return t;
    }
    // The popup's text is in display form and has to be turned back into the folder's name.
    const FolderItem folder = templatesFolder.child(Fncts::Naff(rowText, false, true));
    if (!folder.exists()) {
        t.source = Source::NoTemplateFolder;
        return t;
    }
    const auto file = [&](const char* name) { return folder.child(QLatin1String(name)); };
    t.index = GalleryText::LireTxt(file("index.html"));
    t.page = GalleryText::LireTxt(file("media.html"));
    t.css = GalleryText::LireTxt(file("styl_gal.css"));
    const QString galType = TemplateText::directiveValue(t.index, kGalType);
    // The type is taken over as the file spells it, so later tests must ignore letter case, as
    // isType does.
    if (isValidType(galType))
        t.type = galType;
    else
        t.problems << TemplateText::directiveTag(kGalType) + galType;
    // A missing or unreadable picture simply comes back null; unlike in readBuiltIn, its name is
    // not recorded.
    const auto picture = [&](const char* name) { return GalleryPictures::LireImg(file(name)); };
    NavPictures& p = t.pictures;
    p.prv = picture("ImgPrv.png");
    p.gal = picture("ImgGal.png");
    p.nxt = picture("ImgNxt.png");
    // With the type still "#" neither branch applies, so fin and deb stay null.
    if (isType(t.type, QLatin1StringView("ListV"))) {
        p.fin = picture("ImgDwn.png");
        p.deb = picture("ImgUpw.png");
    } else if (isType(t.type, QLatin1StringView("ListH"))) {
        p.fin = picture("ImgRht.png");
        p.deb = picture("ImgLft.png");
    }
    p.zum = picture("ImgZum.png");
    p.hom = picture("ImgHom.png");
    p.mdw = picture("ImgMdw.png");
    return t;
}

qint32 numberOf(const QString& text, QLatin1StringView key, qint8 kind, QStringList& problems)
{
    const QString value = TemplateText::directiveValue(text, key);
    // A value without a leading number counts as 0, which lies below the lowest limit of every
    // kind and is therefore reported. For ThumbWidth, "abc" gives 10 and "5000px" gives 1000, both
    // listed as problems, while "120.7" gives 120 and is accepted.
    const qint32 n = GallerySettings::leadingNumber(value);
    const qint32 clamped = GallerySettings::RetNbreCtrl(n, kind);
    // Only the first 10 characters are kept, so a stray long value cannot swell the message.
    if (clamped != n)
        problems << TemplateText::directiveTag(key) + value.left(10);
    return clamped;
}

int choiceOf(const QString& text, QLatin1StringView key, qint8 (*toRow)(const QString&), int rowCount,
             QStringList& problems)
{
    const QString value = TemplateText::directiveValue(text, key);
    const int row = toRow(value);
    // rowCount may be smaller than the number of rows toRow knows, so both ends are checked.
    if (row < 0 || row > rowCount - 1) {
        problems << TemplateText::directiveTag(key) + value.left(10);
        // The fallback is the second row, not the first, so rowCount should be at least 2. With
        // GalleryNames::dpiIndex as toRow, "@5x" gives -1 and ends up as "@2x".
        return 1;
    }
    return row;
}

} // namespace TemplateLoad
