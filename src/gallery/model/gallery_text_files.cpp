#include "gallery/model/gallery_text_files.h"

#include "gallery/model/name_memory.h"
#include "shared/file_replace.h"
#include "platform/regular_file.h"
#include "shared/fncts_files.h"
#include "shared/fncts_text.h"

#include <QDir>
#include <QFile>
#include <QIODevice>

namespace GalleryText {
namespace {

// A gallery's "pages" or "anx" sub-folder: so named, and holding nothing of
// its own name (a gallery folder that is itself named "pages" holds one).
bool isRepairedFolder(const FolderItem& folder)
{
    const QString name = folder.name();
    if (name.compare("pages", Qt::CaseInsensitive) != 0 && name.compare("anx", Qt::CaseInsensitive) != 0)
        return false;
    const QStringList own = QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                          | QDir::NoDotAndDotDot);
    return !own.contains(name, Qt::CaseInsensitive);
}

// Gives the remembered letter-case twin of `name` that name. The file system
// tells the two apart, so a file already holding the exact name is kept and
// the twin left alone; false when a rename was due and failed.
bool repairLetterCase(const FolderItem& folder, const QString& name, NameMemory& memory)
{
    const QString twin = memory.MemEltsDoss(folder, name);
    const FolderItem file = folder.child(name);
    if (twin.isEmpty() || file.exists() || !folder.child(twin).exists())
        return true;
    return QFile::rename(folder.child(twin).path(), file.path());
}

} // namespace

QString lfLineEnds(const QString& text)
{
    QString out = text;
    out.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    out.replace('\r', '\n');
    return out;
}

QString asWritten(const QString& text)
{
    QString prepared = lfLineEnds(text);
    if (!prepared.endsWith('\n'))
        prepared += '\n';
    return prepared;
}

QString LireTxt(const FolderItem& file, QString* why)
{
    if (!file.exists() || file.isAlias())
        return {};
    QFile f;
    Platform::NotOpened refused;
    if (!Platform::openRegularFile(f, file.path(), &refused)) {
        if (why)
            *why = Fncts::notOpenedText(refused);
        return {};
    }
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        if (why)
            *why = f.errorString();
        return {};
    }
    return lfLineEnds(Fncts::NettoiBadEncod(bytes));
}

bool SauvTxt(const QString& text, const FolderItem& folder, const QString& name, NameMemory& memory, QString* why)
{
    const QString prepared = asWritten(text);
    if (isRepairedFolder(folder) && !repairLetterCase(folder, name, memory))
        return true;
    const FolderItem file = folder.child(name);
    if (LireTxt(file).compare(prepared, Qt::CaseSensitive) == 0)
        return false;
    const QByteArray bytes = prepared.toUtf8();
    const Fncts::ReplaceResult r =
        Fncts::replaceFile(file.path(), [&bytes](QIODevice& out) { return out.write(bytes) == bytes.size(); });
    if (why)
        *why = r.reason;
    return !r.ok();
}

} // namespace GalleryText
