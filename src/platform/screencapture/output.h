#pragma once
// Writing the capture: the file appears whole or not at all (a temporary
// file in the same folder, every write checked, on the disk before it is
// renamed at the end; on any failure the system's reason and no file), and
// only as a new file or over a regular one: a link, a folder, a device or a
// pipe at the path is left as it is and the write refused.

#include <QByteArray>
#include <QImage>
#include <QString>

namespace ScreenCapture {

struct Options;

// True when `path` names nothing yet or a regular file: the only places a
// picture is written to; else false with `error` set.
bool replaceable(const QString& path, QString& error);

// Writes `image` at `dotsPerInch` to the options' path in their format;
// false with `error` set on failure. Taken by value: a picture handed over
// whole gets its resolution without a copy of its pixels.
bool writePicture(QImage image, int dotsPerInch, const Options& options, QString& error);

// Writes `bytes` (a picture another program made) to `path`.
bool writeBytes(const QByteArray& bytes, const QString& path, QString& error);

// The shutter sound, from the program's resources beside the helper; waits
// for its end. Silent where there is no sound device.
void playShutter();

} // namespace ScreenCapture
