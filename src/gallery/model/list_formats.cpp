/*
 * Turns list items into the lines of the exchange files, and such lines back into items. Going
 * out, elementLine makes one line and fileText puts the header its kind needs before the joined
 * lines. Coming in, readModeFor picks a mode from the extension, pathTextOfLine takes the location
 * out of a line and itemOfPathText resolves it. The entity table and the album tag constants serve
 * both directions, so a change to them alters writing and reading together.
 */
#include "gallery/model/list_formats.h"

#include "shared/file_types.h"
#include "shared/fncts_path_forms.h"

#include <array>
#include <utility>

namespace ListFormats {
namespace {

using Fncts::PathForm;

// "&" first when escaping and last when unescaping, so no entity is made twice.
const std::array<std::pair<QString, QString>, 5> kEntities{{
    {QStringLiteral("&"), QStringLiteral("&amp;")},
    {QStringLiteral("<"), QStringLiteral("&lt;")},
    {QStringLiteral(">"), QStringLiteral("&gt;")},
    {QStringLiteral("\""), QStringLiteral("&quot;")},
    {QStringLiteral("'"), QStringLiteral("&apos;")},
}};

const QString kAlbumOpen = QStringLiteral("<file uri=\"bridge:fs:");
const QString kAlbumClose = QStringLiteral("\"/>");
const QString kCatalogueOpen = QStringLiteral("<File filename=\"");
const QString kCatalogueClose = QStringLiteral("\">");

bool sameExtension(const QString& extension, const FileType* type)
{
    return type && extension.compare(type->Extensions, Qt::CaseInsensitive) == 0;
}

QString between(const QString& line, const QString& open, const QString& close)
{
    const QString t = line.trimmed();
    // The size test keeps opening and closing from sharing characters. The catalogue opening
    // followed by a lone closing bracket has 17 characters, yet starts with the 16 of the opening
    // and ends with the 2 of the closing; the length below would be -1, which mid takes as the
    // whole rest.
    if (t.size() < open.size() + close.size() || !t.startsWith(open, Qt::CaseInsensitive)
        || !t.endsWith(close, Qt::CaseInsensitive))
        return {};
    return xmlUnescaped(t.mid(open.size(), t.size() - open.size() - close.size()));
}

} // namespace

QString xmlEscaped(const QString& text)
{
    QString out = text;
    for (const auto& [plain, entity] : kEntities)
        out.replace(plain, entity);
    return out;
}

QString xmlUnescaped(const QString& text)
{
    QString out = text;
    // Backwards, so that &amp;lt; ends as &lt; and is not decoded a second time into a bare
    // bracket.
    for (auto it = kEntities.rbegin(); it != kEntities.rend(); ++it)
        out.replace(it->second, it->first);
    return out;
}

QString albumLine(const QString& url) { return QStringLiteral("    ") + kAlbumOpen + xmlEscaped(url) + kAlbumClose; }

QString elementLine(qint8 kind, const FolderItem& item, const QString& recordedAbsPath)
{
    switch (kind) {
    case 0:
        return recordedAbsPath;
    case 1:
    case 2:
    case 3:
        // The cast relies on kinds 1 to 3 being the numbers of PathForm, so neither side can be
        // renumbered alone.
        return Fncts::pathForm(item, PathForm(kind));
    case kAlbumKind:
        return albumLine(Fncts::pathForm(item, PathForm::Url));
    default:
        return {};
    }
}

bool fitsOneLine(const QString& line)
{
    return !line.contains('\n') && !line.contains('\r') && !line.contains('\t');
}

QString fileText(qint8 kind, const QString& lines)
{
    // The last line must already end with a line feed, or the closing tag would join it and that
    // entry would no longer read back.
    if (kind == kAlbumKind)
        return kAlbumHeader + '\n' + lines + kAlbumClosing;
    return kPathListHeader + '\n' + lines;
}

std::optional<ReadMode> readModeFor(const QString& extension)
{
    if (sameExtension(extension, FileTypes::XnViewAlbum()))
        return ReadMode::Album;
    if (sameExtension(extension, FileTypes::XnViewCatalog()))
        return ReadMode::Catalogue;
    if (sameExtension(extension, FileTypes::QueText()))
        return ReadMode::Text;
    return std::nullopt;
}

QString pathTextOfLine(const QString& line, ReadMode mode)
{
    switch (mode) {
    case ReadMode::Album:
        return between(line, kAlbumOpen, kAlbumClose);
    case ReadMode::Catalogue:
        return between(line, kCatalogueOpen, kCatalogueClose);
    case ReadMode::Text:
        break;
    }
    qsizetype start = 0;
    while (start < line.size() && line[start].isSpace())
        ++start;
    // The search begins after the leading blanks because isSpace counts tabs too: with two tabs,
    // /a, a tab and b, start is 2 and tab is 4, which gives /a.
    const qsizetype tab = line.indexOf('\t', start);
    return line.mid(start, tab < 0 ? -1 : tab - start);
}

FolderItem itemOfPathText(const QString& text)
{
    if (text.startsWith(QLatin1String("file:///"), Qt::CaseInsensitive))
        return Fncts::itemFromPathForm(text, PathForm::Url, true);
    if (text.startsWith('/')) {
        // A native path may hold a backslash too: what names a file as it
        // stands is that file, and only otherwise is it read as a shell path.
        const FolderItem asItStands = Fncts::itemFromPathForm(text, PathForm::Native, true);
        if (!text.contains('\\') || asItStands.exists())
            return asItStands;
        return Fncts::itemFromPathForm(text, PathForm::Shell, true);
    }
    // Tested last, since a URL and a native path may hold a colon as well.
    if (text.contains(':'))
        return Fncts::itemFromPathForm(text, PathForm::AbsPath, true);
    return {};
}

} // namespace ListFormats
