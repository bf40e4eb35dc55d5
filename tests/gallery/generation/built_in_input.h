#pragma once
// A generation's input with the texts, index pieces and navigation pictures of
// a built-in template; the test adds the gallery, its elements and settings.

#include "gallery/generation/gallery_generator.h"
#include "gallery/templates/template_load.h"

inline GalleryGeneration::Input builtInInput(int templateRow)
{
    const TemplateLoad::Template t = TemplateLoad::readBuiltIn(templateRow);
    GalleryGeneration::Input in;
    in.type = t.type;
    in.index = TemplateText::CreerTxtG(t.index);
    in.page = t.page;
    in.css = t.css;
    in.annexes = GalleryGeneration::annexes(t.pictures, t.type);
    return in;
}
