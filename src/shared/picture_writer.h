#pragma once
// Saving a picture in one of the five save formats (their writers:
// platform/pixels/picture_formats.h) as a file that appears whole or not at
// all; needs no window and is safe on a worker thread.

#include "platform/pixels/picture_formats.h"
#include "shared/file_replace.h"

namespace Fncts {

using Platform::PictureFormat;
using Platform::pictureExtension;
using Platform::pictureFormatNamed;
using Platform::writeGif;
using Platform::writeJpeg;
using Platform::writePicture;

// Writes `image` to the file `target` through replaceFile, so a failed write
// leaves an older file there whole; the result's reason is the system's
// words for a write the disk refused, else the writer's own.
ReplaceResult savePicture(const QImage& image, PictureFormat format, const QString& target);

} // namespace Fncts
