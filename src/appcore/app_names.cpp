// The application's web-safe names, done by the gallery's name rules.
#include "appcore/app.h"

#include "gallery/model/gallery_names.h"

QString App::EpurSaufCarAutoris(const QString& text, bool translit) { return GalleryNames::webSafe(text, translit); }
qint8 App::RetDpiInd(const QString& text) { return GalleryNames::dpiIndex(text); }
qint8 App::RetFormNomInd(const QString& text) { return GalleryNames::nameFormatIndex(text); }
