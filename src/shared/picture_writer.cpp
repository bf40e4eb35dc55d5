#include "shared/picture_writer.h"

#include "shared/log.h"

namespace Fncts {

ReplaceResult savePicture(const QImage& image, PictureFormat format, const QString& target)
{
    QString why;
    ReplaceResult r = replaceFile(target, [&](QIODevice& out) { return writePicture(image, format, out, &why); });
    // The writer's own words are English for the log: the reason stays the
    // system's, or "" for the caller to put in the user's language.
    if (r.fault == ReplaceFault::WriteFailed && r.reason.isEmpty() && !why.isEmpty()) {
        r.detail = target + QStringLiteral(" : ") + why;
        qCWarning(Log::files).noquote() << "picture not written:" << r.detail;
    }
    return r;
}

} // namespace Fncts
