/*
 * Builds a capture's base name from a date and time, then looks for a variant whose ".png" file is
 * free.
 */
#include "capture/capture_names.h"

namespace CaptureNames {

QString baseName(const QDateTime& when)
{
    // The date-time in SQL form, then made fit for a file name.
    QString stamp = when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    stamp.replace(u'/', u'-');
    stamp.replace(stamp.indexOf(u' '), 1, u'_');
    // These apostrophes end up in the capture's path, so a shell reads it whole only through
    // shellQuoted's escaping.
    stamp.replace(u':', u'\'');
    return QStringLiteral("Capt_") + stamp;
}

std::optional<QString> freeBaseName(const FolderItem& folder, const QString& base)
{
    const auto taken = [&](const QString& name) { return folder.child(name + QStringLiteral(".png")).exists(); };
    if (!taken(base))
        return base;
    for (const QChar letter : QStringLiteral("abcdefghijklmnopqrstuvwxyz"))
        if (!taken(base + letter))
            return base + letter;
    return std::nullopt;
}

} // namespace CaptureNames
