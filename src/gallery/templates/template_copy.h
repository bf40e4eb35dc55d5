#pragma once
// The texts of a copied template: the loaded template's index text and
// picture page with their default directives rewritten from the window's
// settings, so that a copy turns the current settings into its defaults.

#include <QString>

namespace TemplateCopy {

// The settings as the gallery window shows them.
struct Settings {
    QString gridRows, gridColumns;   // the fields' texts, as they stand
    QString thumbWidth, thumbHeight;
    QString pictWidth, pictHeight;
    bool variableFrame = false;
    int thumbDpiRow = 0, pictDpiRow = 0; // density popups' rows (factor - 1)
};

struct Texts {
    QString index;
    QString page;
};

// Rewrites, where present with a value: the grid size (grids only), the
// frame, the thumbnail box and density in `index`; the picture box and
// density in `page`. A density is rewritten only over a valid one. An index
// whose GalType is not `type`, or a type that is none of the three, is an
// assertion; the rewriting goes on.
Texts rewritten(const QString& index, const QString& page, const QString& type, const Settings& settings);

} // namespace TemplateCopy
