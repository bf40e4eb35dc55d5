#include "shared/fncts_paths.h"

#include "platform/volumes.h"
#include "shared/nil_object_exception.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace Fncts {
namespace {

using Platform::Volume;

bool holds(const QString& root, const QString& path)
{
    if (root == QLatin1String("/"))
        return path.startsWith('/');
    return path == root || path.startsWith(root + '/');
}

// The volume an absolute path lies on: the innermost mounted volume holding
// it, else the boot volume. Deciding by location (rather than by a text
// prefix) keeps plain folders beside the mount points, and the folder holding
// the mount points itself, in their boot-volume form, so they read back.
const Volume& volumeHolding(const QList<Volume>& volumes, const QString& path)
{
    const Volume* best = &volumes.first();
    for (qsizetype i = 1; i < volumes.size(); ++i) {
        const Volume& v = volumes[i];
        if (holds(v.rootPath, path) && (best == &volumes.first() || v.rootPath.size() > best->rootPath.size()))
            best = &v;
    }
    return *best;
}

// The child of `folder` named exactly `name`, never a step up or sideways.
// The path form writes names as the file system holds them; a text written
// in another normalisation (typed, or from an older list in NFC) finds its
// name by comparing in NFC when the exact one is missing.
FolderItem literalChild(const FolderItem& folder, const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || name.contains(QChar(0))
        || name.contains('/'))
        return {};
    const FolderItem exact = folder.child(name);
    if (exact.exists())
        return exact;
    const QStringList entries =
        QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    const QString composed = NrmStgEnc(name);
    for (const QString& entry : entries) {
        if (NrmStgEnc(entry) == composed)
            return folder.child(entry);
    }
    return exact;
}

bool sameVolumeName(const QString& a, const QString& b)
{
    return NrmStgEnc(a).compare(NrmStgEnc(b), Qt::CaseInsensitive) == 0;
}

} // namespace

QString AbsPath_f(const FolderItem& item, bool colonAfterFolder)
{
    if (item.isNil())
        throw NilObjectException("AbsPath_f");
    const QString path = QFileInfo(item.path()).absoluteFilePath();
    const QList<Volume> volumes = Platform::Volumes().volumes();
    const Volume& volume = volumeHolding(volumes, path);
    const QString below = holds(volume.rootPath, path) ? path.mid(volume.rootPath.size()) : path;

    // Each name as the file system holds it: in NFC two files whose names
    // differ only in normalisation would read back as one of them.
    QString result = Naff(volume.name, true, true);
    for (const QString& name : below.split('/', Qt::SkipEmptyParts))
        result += ':' + Naff(name, true, false);
    if (colonAfterFolder && item.isFolder())
        result += ':';
    return result;
}

FolderItem GetFitemAbsPath(const QString& absPath, bool resolveLast)
{
    QString text = absPath;
    if (text.endsWith(':'))
        text.chop(1);
    QStringList segments = text.split(':');
    for (QString& s : segments)
        s.replace('/', ':');
    if (segments.first().isEmpty())
        return {};
    const qsizetype n = segments.size() - 1;

    const QList<Volume> volumes = Platform::Volumes().volumes();
    std::optional<FolderItem> chosen;
    std::optional<FolderItem> remembered;
    for (qsizetype i = 0; i < volumes.size() && !chosen; ++i) {
        const Volume& v = volumes[i];
        if (!v.visible || !v.readable || (i == 1 && v.name.compare("vm", Qt::CaseInsensitive) == 0))
            continue;
        if (!sameVolumeName(v.name, segments.first()))
            continue;
        FolderItem at(v.rootPath);
        bool ok = true;
        for (qsizetype s = 1; s < n && ok; ++s) {
            at = literalChild(at, segments[s]);
            ok = !at.isNil() && at.exists() && !at.isAlias();
        }
        if (!ok || !at.exists())
            continue;
        if (n == 0) {
            chosen = at;
            break;
        }
        const FolderItem last = literalChild(at, segments[n]);
        if (last.isNil())
            continue;
        if (last.exists())
            chosen = last;
        else if (!remembered)
            remembered = last;
    }
    const std::optional<FolderItem> found = chosen ? chosen : remembered;
    if (!found)
        return {};
    return resolveLast && n > 0 ? found->resolved() : *found;
}

QString Naff(const QString& name, bool toDisplay, bool normalise)
{
    if (!toDisplay)
        return QString(name).replace('/', ':');
    const QString display = QString(name).replace(':', '/');
    return normalise ? NrmStgEnc(display) : display;
}

QString NrmStgEnc(const QString& text, quint32 form)
{
    if (form == kNrmDefaultForm)
        form = 2;
    if (text.isEmpty() || form > 3)
        return text;
    static constexpr QString::NormalizationForm forms[] = {
        QString::NormalizationForm_D, QString::NormalizationForm_KD, QString::NormalizationForm_C,
        QString::NormalizationForm_KC};
    return text.normalized(forms[form]);
}

FolderItem Volume_f(const FolderItem& item)
{
    if (item.isNil())
        throw NilObjectException("Volume_f");
    FolderItem top = item;
    while (!top.parent().isNil())
        top = top.parent();
    return top;
}

} // namespace Fncts
