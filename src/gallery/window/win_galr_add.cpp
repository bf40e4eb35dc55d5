// The gallery window's adds: one element, a folder scanned recursively, one
// file chosen in a dialog, and the one report that ends every add.
#include "gallery/window/win_galr.h"

#include "gallery/generation/gallery_manifest.h"
#include "gallery/model/folder_scan.h"
#include "gallery/model/gallery_names.h"
#include "gallery/window/list_box_fimg.h"
#include "shared/file_types.h"
#include "shared/fncts_assert.h"
#include "shared/fncts_beeps.h"
#include "shared/fncts_dialog_box.h"
#include "shared/fncts_file_dialogs.h"
#include "shared/fncts_files.h"
#include "shared/fncts_paths.h"
#include "shared/fncts_sound.h"
#include "shared/fncts_text_pieces.h"
#include "shared/localisation.h"
#include "shared/log.h"
#include "shared/resources.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeDatabase>

namespace {

constexpr qint16 kMaxElements = 999;

QString sqlDateTime(const QDateTime& t) { return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// A file that its name makes a picture of a kind that no installed image
// plug-in reads (HEIC without its plug-in): never passed over in silence.
bool unreadablePicture(const FolderItem& file)
{
    static const QMimeDatabase mimes;
    return mimes.mimeTypeForFile(file.path(), QMimeDatabase::MatchExtension).name().startsWith(QLatin1String("image/"));
}

// Two files side by side whose names differ only in their Unicode form: a
// file system that keeps both keeps two pictures, which one name cannot tell.
bool unicodeTwins(const FolderItem& a, const FolderItem& b)
{
    return a.name() != b.name() && Fncts::NrmStgEnc(a.name()) == Fncts::NrmStgEnc(b.name())
           && QFileInfo(a.path()).absolutePath() == QFileInfo(b.path()).absolutePath();
}

// Whether an element already holds the purged name of `file`. A name with
// nothing web-safe in it is no one's: each such picture takes its number in
// the gallery; nor is a Unicode twin's.
bool purgedNameTaken(const QList<FolderItem>& elements, const QStringList& purgedNames, const FolderItem& file,
                     const QString& purged)
{
    if (purged.isEmpty())
        return false;
    for (qsizetype i = 0; i < purgedNames.size(); ++i) {
        if (purgedNames[i].compare(purged, Qt::CaseInsensitive) == 0 && !unicodeTwins(elements.value(i), file))
            return true;
    }
    return false;
}

} // namespace

bool WinGalr::AddElt(const FolderItem& file, const QString& extension, bool quiet)
{
    static const QStringList accepted = FileTypes::extensionList({FileTypes::ReadablePictures()});
    QString entry = Fncts::NrmStgEnc(file.name());
    const auto refuse = [&] {
        ThTabErr.append(entry);
        return true;
    };
    // A file gone since it was chosen or listed is refused even when quiet.
    if (!file.exists())
        return refuse();
    if (file.isAlias() || !Fncts::RetAcceptFilDrop(false, false, extension, false, false, accepted))
        return quiet && (file.isAlias() || !unreadablePicture(file)) ? false : refuse();
    entry = Fncts::Naff(entry.left(entry.size() - extension.size()), true, true);
    const QString purged = GalleryNames::webSafe(entry, true);
    const FolderItem item = Fncts::GetItemMoT_f(file, true);
    if (purgedNameTaken(TabEltImg, TabNomPurg, item, purged))
        return refuse();
    if (NoElt == kMaxElements) {
        NoElt = -1;
        return refuse();
    }
    ++NoElt;
    TabEltImg.append(item);
    TabNomPurg.append(purged);
    const QFileInfo info(file.path());
    // Many Linux file systems keep no creation time: the modification time
    // stands for it there.
    const QDateTime created = info.birthTime().isValid() ? info.birthTime() : info.lastModified();
    ListBoxFimg->addRow({QString::number(NoElt), entry, extension, sqlDateTime(info.lastModified()),
                         sqlDateTime(created), file.path()});
    return false;
}

QString WinGalr::RetStgErr(bool cut)
{
    if (ThTabErr.isEmpty())
        return QString();
    QString text = ThTabErr.join(QStringLiteral(", "));
    if (cut && text.size() > 500)
        text = text.left(500) + QLatin1Char(' ') + Localisation::Txt_Attente();
    ThTabErr.clear();
    return text;
}

bool WinGalr::ContentDoss(const FolderItem& folder)
{
    FolderScan::Visitor visitor;
    visitor.addFile = [this](const FolderItem& f) { return AddElt(f, Fncts::Extension_f(f, true), true); };
    visitor.full = [this] { return NoElt == -1; };
    // A gallery written inside the folder holds copies of its pictures and
    // the template's icons: not the user's photos.
    visitor.skips = [](const FolderItem& f) {
        const QFileInfo record(QDir(f.path()).filePath(GalleryManifest::kFileName));
        return record.exists() || record.isSymLink();
    };
    visitor.unreadable = [this, &folder](const FolderItem& f, const QString& why) {
        const QString relative = QDir(folder.path()).relativeFilePath(f.path());
        const QString name = relative == QLatin1String(".") ? folder.name() : folder.name() + '/' + relative;
        ThTabErr.append(QStringLiteral("%1 (%2)").arg(Fncts::NrmStgEnc(name), why));
    };
    return FolderScan::scan(folder, visitor);
}

QString WinGalr::RetNomAlbPrefix(const QString& text, qint8 mode)
{
    static const QString album = QStringLiteral("XnValb ");
    static const QString pathList = QStringLiteral("PathList ");
    switch (mode) {
    case -1:
        for (const QString& prefix : {album, pathList})
            if (text.startsWith(prefix, Qt::CaseInsensitive))
                return text.mid(prefix.size());
        return text;
    case 0: return text;
    case 1: return album;
    case 2: return pathList;
    default:
        Fncts::assertLine(QStringLiteral("RetNomAlbPrefix, Shouldn't be there !\nTampText = '") + text
                             + QStringLiteral("'\nTampNbre = '") + QString::number(mode) + QLatin1Char('\''));
        return text;
    }
}

void WinGalr::nameGallery(const QString& title)
{
    TxtFieldTitreGal->setText(title);
    TxtFieldDossGal->setText(GalleryNames::FolderName(title));
}

void WinGalr::checkErrorList(const QString& routine, bool atEnd)
{
    if (ThTabErr.isEmpty())
        return;
    Fncts::assertLine(routine + (atEnd ? QStringLiteral(": ThTabErr shoud be empty at the end!")
                                          : QStringLiteral(": ThTabErr shoud be empty before begin!")));
    ThTabErr.clear();
}

void WinGalr::finishAdd(const QString& routine, bool refused, qint16 countBefore, const QString& notAdded,
                       const QString& nothingAdded)
{
    using namespace Localisation;
    const auto report = [this, &routine](const QString& message) {
        const QString refused = RetStgErr(true);
        qCInfo(Log::input).noquote() << routine << "refused:" << message << refused;
        Fncts::BeepNbT(1);
        Fncts::MyDialogBox(message, refused, Btn_Ok(), QString(), QString(), 0, this, true);
    };
    if (NoElt == -1) {
        NoElt = qint16(ListBoxFimg->rowCount());
        report(notAdded + QLatin1Char('\n') + Fncts::filledText(Txt_ListePleine(), QString::number(kMaxElements)));
    } else if (refused) {
        report(notAdded);
    } else if (NoElt == countBefore) {
        report(nothingAdded);
    } else {
        Fncts::PlayT(Resources::Bop(), false);
        checkErrorList(routine, true);
    }
    if (NoElt != countBefore)
        ListBoxFimg->Sort();
}

void WinGalr::ActButtAddDoss()
{
    checkErrorList(QStringLiteral("ActButtAddDoss"), false);
    const FolderItem folder = Fncts::MyDialogFolder(DerFimgSel, Localisation::Txt_SelectDossier(), nullptr, true);
    if (folder.isNil())
        return;
    DerFimgSel = Fncts::GetItemMoT_f(folder, false);
    const QString title = NoElt == 0 ? RetNomAlbPrefix(Fncts::Naff(folder.name(), true, true), 0) : QString();
    const qint16 before = NoElt;
    const bool refused = ContentDoss(folder);
    if (!title.isEmpty() && NoElt != 0)
        nameGallery(title);
    const QString notAdded = Fncts::filledText(Localisation::Txt_DossPasAjoutes(), folder.name());
    finishAdd(QStringLiteral("ActButtAddDoss"), refused, before, notAdded,
             Fncts::filledText(Localisation::Txt_DossVide(), folder.name()));
}

void WinGalr::ActButtAddFich()
{
    checkErrorList(QStringLiteral("ActButtAddFich"), false);
    const FolderItem file = Fncts::MyDialogLoad(DerFimgSel, Localisation::Txt_SelectFichier(),
                                                FileTypes::Filter({FileTypes::ReadablePictures()}), nullptr, true);
    if (file.isNil())
        return;
    DerFimgSel = Fncts::GetItemMoT_f(file, false);
    const qint16 before = NoElt;
    const bool refused = AddElt(file, Fncts::Extension_f(file, true), false);
    // One file is either added or refused: the nothing-added case cannot come.
    finishAdd(QStringLiteral("ActButtAddFich"), refused, before, Localisation::Txt_FichPasAjoutes(),
             Localisation::Txt_FichPasAjoutes());
}
