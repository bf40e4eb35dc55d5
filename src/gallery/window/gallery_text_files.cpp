/*
 * Loads a text file whole, giving empty text on failure.
 */
#include "gallery/window/gallery_text_files.h"

#include "shared/fncts_text.h"

#include <QFile>
#include <QIODevice>

namespace GalleryText {

QString lfLineEnds(const QString& text)
{
    QString out = text;
    // Pairs go first: in the other order "a\r\nb" would get two line feeds.
    out.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    out.replace('\r', '\n');
    return out;
}

QString LireTxt(const FolderItem& file)
{
    if (!file.exists() || file.isAlias())
        return {};
    QFile f(file.path());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = f.readAll();
    // readAll may return part of the file before an error.
    if (f.error() != QFileDevice::NoError)
        return {};
    return lfLineEnds(Fncts::NettoiBadEncod(bytes));
}

} // namespace GalleryText
