#pragma once
// One memory limit for decoding pictures, for the whole process: every
// QImageReader (the viewer's, the gallery's) refuses a picture whose
// decoded size exceeds it, so that a small file declaring a huge picture
// cannot make the program allocate gigabytes.

#include <QString>

class QImageReader;

namespace PictureLimit {

// A quarter of the machine's memory, never below Qt's own default (256 MiB),
// in MiB.
int megabytes();
// Puts megabytes() in force for every reader; start-up calls it once.
void install();
// The bytes the reader's picture takes decoded, from its header; 0 when the
// header gives no size.
qint64 decodedBytes(QImageReader& reader);
// What the viewer says about a picture that exceeds the limit, naming
// `shownName`; empty when it does not.
QString refusal(QImageReader& reader, const QString& shownName);

} // namespace PictureLimit
