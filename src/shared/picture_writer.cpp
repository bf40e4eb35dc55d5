#include "shared/picture_writer.h"

namespace Fncts {

ReplaceResult savePicture(const QImage& image, PictureFormat format, const QString& target)
{
    QString why;
    ReplaceResult r = replaceFile(target, [&](QIODevice& out) { return writePicture(image, format, out, &why); });
    // The writer's own words serve only where the system gave none.
    if (r.fault == ReplaceFault::WriteFailed && r.reason.isEmpty() && !why.isEmpty()) {
        r.reason = why;
        r.detail = target + QStringLiteral(" : ") + why;
    }
    return r;
}

} // namespace Fncts
