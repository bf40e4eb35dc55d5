#pragma once
// Writing the capture: the file appears whole or not at all (a temporary
// file in the same folder, renamed at the end).

#include <QByteArray>
#include <QImage>
#include <QString>

namespace ScreenCapture {

// Writes `image` as PNG at `dotsPerInch`; false with `error` set on failure.
// Taken by value: a picture handed over whole gets its resolution without a
// copy of its pixels.
bool writePng(QImage image, int dotsPerInch, const QString& path, QString& error);

// Writes `bytes` (a picture another program made) to `path`.
bool writeBytes(const QByteArray& bytes, const QString& path, QString& error);

// The shutter sound, from the program's resources beside the helper; waits
// for its end. Silent where there is no sound device.
void playShutter();

} // namespace ScreenCapture
