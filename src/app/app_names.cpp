// The application's web-safe names, done by the gallery's name rules.
#include "app/app.h"

#include "gallery/window/gallery_names.h"

QString App::EpurSaufCarAutoris(const QString& text, bool translit) { return GalleryNames::webSafe(text, translit); }
