/*
 * Turns the settings of the gallery window into the default directives of a template's two texts.
 * The type is checked first, but a mismatch only shows a message and the rewriting goes on. The
 * index and the page then each pass through a chain of rewrites, every step working on the result
 * of the one before.
 */
#include "gallery/templates/template_copy.h"

#include "gallery/model/gallery_names.h"
#include "gallery/templates/template_load.h"
#include "gallery/templates/template_tags.h"
#include "gallery/templates/template_text.h"
#include "shared/fncts_message.h"
#include "shared/fncts_text.h"

namespace TemplateCopy {

namespace {

using namespace TemplateTags;
using TemplateText::directiveValue;
using TemplateText::rewriteDirective;

void typeAssertion(const QString& type)
{
    Fncts::MessageBox(QStringLiteral("Error ! Please contact the authors, SauvModeleGal\nTxtGtypGal = '") + type
                      + QLatin1Char('\''));
}

// A density directive, only over a value that names a density.
QString rewriteDensity(const QString& text, QLatin1StringView key, int row)
{
    // A value that dpiIndex does not know leaves the text untouched, so a copy does not replace an
    // unrecognised density.
    if (GalleryNames::dpiIndex(directiveValue(text, key)) < 0)
        return text;
    // Popup rows count from 0 and densities from 1: row 1 writes "@2x".
    return rewriteDirective(text, key, QStringLiteral("@%1x").arg(row + 1));
}

} // namespace

Texts rewritten(const QString& index, const QString& page, const QString& type, const Settings& s)
{
    if (directiveValue(index, kGalType).compare(type, Qt::CaseInsensitive) != 0)
        typeAssertion(type);
    Texts t{index, page};
    if (TemplateLoad::isType(type, QLatin1StringView("GridG"))) {
        t.index = rewriteDirective(t.index, kDefNbGridRows, s.gridRows);
        t.index = rewriteDirective(t.index, kDefNbGridColumns, s.gridColumns);
    } else if (!TemplateLoad::isValidType(type)) {
        // A type that is none of the valid ones can show a second message after the one above; the
        // directives common to all types are still rewritten.
        typeAssertion(type);
    }
    t.index = rewriteDirective(t.index, kDefCdrVariabl, Fncts::MyCstr(s.variableFrame, 0));
    t.index = rewriteDirective(t.index, kDefThumbWidth, s.thumbWidth);
    t.index = rewriteDirective(t.index, kDefThumbHeight, s.thumbHeight);
    t.index = rewriteDensity(t.index, kDefThumbDpi, s.thumbDpiRow);
    t.page = rewriteDirective(t.page, kDefPictWidth, s.pictWidth);
    t.page = rewriteDirective(t.page, kDefPictHeight, s.pictHeight);
    t.page = rewriteDensity(t.page, kDefPictDpi, s.pictDpiRow);
    return t;
}

} // namespace TemplateCopy
