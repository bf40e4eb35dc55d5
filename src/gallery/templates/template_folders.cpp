/*
 * Answers the questions asked about user templates as folders: which ones to list, what a copy may
 * be called and which may be deleted. Names are shown to the user in one form and stored on disk
 * in another, with Fncts::Naff converting between them, so each function depends on getting the
 * form it expects. Nothing here changes the disk; the answers describe the folder as it was when
 * asked.
 */
#include "gallery/templates/template_folders.h"

#include "shared/fncts_files.h"
#include "shared/fncts_paths.h"
#include "shared/fncts_text.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace TemplateFolders {

namespace {

bool sameText(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Ascending, letter case ignored first; names that differ only in case keep
// a fixed order.
bool before(const QString& a, const QString& b)
{
    const int c = a.compare(b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

bool isTemplateFolder(const FolderItem& item)
{
    // The tests apply to what the entry resolves to, and an entry with a nil or missing target is
    // left out.
    const FolderItem target = Fncts::GetItemMoT_f(item, true);
    return !target.isNil() && target.exists() && Fncts::IsDoss_f(target);
}

} // namespace

QStringList userTemplateNames(const FolderItem& templatesFolder, const QString& wanted)
{
    if (templatesFolder.isNil() || !templatesFolder.isFolder())
        return {};
    QStringList names;
    const QStringList entries =
        QDir(templatesFolder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries)
        if (!entry.startsWith(u'.') && isTemplateFolder(templatesFolder.child(entry)))
            names << Fncts::Naff(entry, true, true);
    std::sort(names.begin(), names.end(), before);
    if (names.size() > kMaxListed) {
        const bool wantedKept = std::any_of(names.cbegin(), names.cbegin() + kMaxListed,
                                            [&](const QString& n) { return sameText(n, wanted); });
        const auto wantedAt = std::find_if(names.cbegin() + kMaxListed, names.cend(),
                                           [&](const QString& n) { return sameText(n, wanted); });
        // Holds the wanted name only if it exists but falls beyond the limit. With 60 names and
        // the wanted one in 55th place, the first 50 are kept and it is added as the 51st, which
        // still leaves the list sorted.
        const QString late = wantedKept || wantedAt == names.cend() ? QString() : *wantedAt;
        names = names.mid(0, late.isEmpty() ? kMaxListed : kMaxListed - 1);
        if (!late.isEmpty())
            names << late;
    }
    return names;
}

QString copyBaseName(const QString& name)
{
    QString base = name;
    base.remove(u':');
    const qsizetype n = base.size();
    qsizetype cut = 0;
    // "Beach 7" loses one digit and "Beach 12" two, both giving "Beach", so copying a copy does
    // not pile up numbers. "Beach 123" has no space in either place and stays whole.
    if (n >= 2 && base.at(n - 2) == u' ' && Fncts::VerifNbreEnt(base.right(1), 0))
        cut = 1;
    else if (n >= 3 && base.at(n - 3) == u' ' && Fncts::VerifNbreEnt(base.right(2), 1))
        cut = 2;
    // Spaces at the end are trimmed only when a number was cut; otherwise the name keeps them.
    if (cut == 0)
        return base;
    base.chop(cut);
    while (!base.isEmpty() && base.back().isSpace())
        base.chop(1);
    return base;
}

QString freeCopyName(const FolderItem& templatesFolder, const QString& base)
{
    const auto taken = [&](const QString& name) {
        // The test uses the folder-name form, while the name returned to the caller stays in
        // display form.
        return templatesFolder.child(Fncts::Naff(name, false, true)).exists();
    };
    if (!taken(base))
        return base;
    // With "Beach" and "Beach 1" present the result is "Beach 2". The caller must be ready for an
    // empty text once 99 is taken too.
    for (int counter = 1; counter <= 99; ++counter) {
        const QString name = base + u' ' + QString::number(counter);
        if (!taken(name))
            return name;
    }
    return {};
}

bool isRemovable(const FolderItem& templatesFolder, const QString& folderName)
{
    // A child named "" is the templates folder itself, and ".." its parent.
    if (templatesFolder.isNil() || folderName.isEmpty() || folderName == u"." || folderName == u".."
        || folderName.contains(u'/'))
        return false;
    const FolderItem folder = templatesFolder.child(folderName);
    // A link is refused here even though userTemplateNames can list it.
    if (folder.isAlias() || !folder.isFolder())
        return false;
    const QString parent = QFileInfo(folder.path()).absolutePath();
    // Both sides are made canonical, so a templates folder that is itself reached through a link
    // still matches.
    return QFileInfo(parent).canonicalFilePath() == QFileInfo(templatesFolder.path()).canonicalFilePath();
}

} // namespace TemplateFolders
