// Files and folders dragged onto the element list from outside, and the
// drop highlight that covers the list meanwhile.
#include "gallery/window/win_galr.h"

#include "gallery/window/list_box_fimg.h"
#include "shared/file_types.h"
#include "shared/fncts_beeps.h"
#include "shared/fncts_files.h"
#include "shared/fncts_paths.h"
#include "shared/fncts_state.h"
#include "shared/localisation.h"
#include "shared/widgets/canvas.h"
#include "shared/widgets/drop_highlight.h"
#include "shared/widgets/edge_locks.h"

#include <QPushButton>

namespace {

// The list takes drops only while the program is idle and adds are allowed.
bool dropsAllowed(const WinGalr& g) { return Fncts::DrapMenu && g.PushButtAddFich->isEnabled(); }

} // namespace

// Hooks the three drag callbacks of the list to this window and prepares CanvDrag as the
// highlight. Only the enter callback returns an answer, which tells whether the drag is accepted.
void WinGalr::bindListDrops()
{
    ListBoxFimg->onDragEnter = [this](const QList<FolderItem>& items) { return ListBoxFimg_DragEnter(items); };
    ListBoxFimg->onDragExit = [this] { ListBoxFimg_DragExit(); };
    ListBoxFimg->onDrop = [this](const QList<FolderItem>& items) { ListBoxFimg_DropObject(items); };
    DropHighlight::install(CanvDrag);
}

bool WinGalr::ListBoxFimg_DragEnter(const QList<FolderItem>& items)
{
    static const QStringList accepted = FileTypes::extensionList(
        {FileTypes::ReadablePictures(), FileTypes::XnViewAlbum(), FileTypes::XnViewCatalog(), FileTypes::QueText(),
         FileTypes::Folder()});
    if (!dropsAllowed(*this))
        return false;
    // An item without a file is passed over here; the drop ignores it whole.
    for (const FolderItem& item : items) {
        if (item.isNil() || !item.exists())
            continue;
        // One acceptable item is enough to accept the drag and show the highlight; the remaining
        // items are not looked at.
        if (Fncts::RetAcceptFilDrop(Fncts::IsDoss_f(item), item.isAlias(), Fncts::Extension_f(item, true), true, true,
                                    accepted)) {
            const QRect r = ListBoxFimg->geometry();
            // The highlight takes over the list's own position and edge locks, so that it can
            // follow the list if the window is resized.
            const int locks = edgeLocks()->locksOf(ListBoxFimg);
            AffCanvDrag(qint16(r.left()), qint16(r.top()), qint16(r.width()), qint16(r.height()),
                        locks & EdgeLocks::LockLeft, locks & EdgeLocks::LockTop, locks & EdgeLocks::LockRight,
                        locks & EdgeLocks::LockBottom);
            return true;
        }
    }
    return false;
}

// The empty rectangle, with its width and height of -1, and no locks stand for "no highlight".
void WinGalr::ListBoxFimg_DragExit() { AffCanvDrag(0, 0, -1, -1, false, false, false, false); }

// Works in two passes: the first sorts out the dropped items without touching the list, the second
// adds them one by one. A drop that is ignored because of an item without a file therefore leaves
// the list as it was.
void WinGalr::ListBoxFimg_DropObject(const QList<FolderItem>& items)
{
    // Album, catalogue and path-list files are read; other files are added.
    static const QStringList listFiles = FileTypes::extensionList(
        {FileTypes::XnViewAlbum(), FileTypes::XnViewCatalog(), FileTypes::QueText(), FileTypes::Folder()});
    ListBoxFimg_DragExit();
    // Asked again here, because the state may have changed since the drag entered the list.
    if (!dropsAllowed(*this)) {
        Fncts::BeepNbT(1);
        return;
    }
    QList<FolderItem> collected;
    bool notAdded = false;
    for (const FolderItem& item : items) {
        if (item.isNil())
            return; // a text or another item without a file: the whole drop is ignored
        // A missing file does not stop the others; it only makes the final report say that
        // something was not added.
        if (!item.exists())
            notAdded = true;
        else
            collected.append(item.isAlias() ? Fncts::GetItemMoT_f(item, true) : item);
    }
    checkErrorList(QStringLiteral("DropObject"), false);
    // Kept so that finishAdd can be given the count from before the additions.
    const qint16 before = NoElt;
    // A list that held elements keeps its title.
    QString title = before != 0 ? QStringLiteral("\t") : QString();
    for (const FolderItem& item : collected) {
        if (item.isNil())
            continue; // an alias whose target is gone
        const QString extension = Fncts::Extension_f(item, true);
        if (Fncts::IsDoss_f(item)) {
            // Remembered as the last picture place; ContentText starts its search for a moved file
            // from it.
            DerFimgSel = Fncts::GetItemMoT_f(item, false);
            // The first folder or list file names the gallery. Later ones find the title filled,
            // and the tab set for a list that already held elements blocks this too.
            if (title.isEmpty())
                title = RetNomAlbPrefix(Fncts::Naff(item.name(), true, true), 0);
            // The call stands to the left of the "or" so that it runs even after an earlier item
            // has failed.
            notAdded = ContentDoss(item) || notAdded;
        } else if (Fncts::RetAcceptFilDrop(false, item.isAlias(), extension, false, false, listFiles)) {
            // The dialogs that open or save a list start from this file next time.
            DerFalbSel = Fncts::GetItemMoT_f(item, false);
            if (title.isEmpty())
                title = listFileTitle(item, extension);
            notAdded = ContentListFile(item, extension) || notAdded;
        } else {
            DerFimgSel = Fncts::GetItemMoT_f(item, false);
            notAdded = AddElt(item, extension, false) || notAdded;
        }
        // A count of -1 signals that the list is full, so further items are not tried.
        if (NoElt == -1)
            break;
    }
    // The tab is only a marker and must not become a name; a drop that left the list empty does
    // not rename the gallery either.
    if (!title.isEmpty() && title != QLatin1String("\t") && NoElt != 0)
        nameGallery(title);
    finishAdd(QStringLiteral("DropObject"), notAdded, before, Localisation::Txt_FichPasAjoutes(),
             Localisation::Txt_AucuneImgValid());
}

void WinGalr::AffCanvDrag(qint16 left, qint16 top, qint16 width, qint16 height, bool lockLeft, bool lockTop,
                          bool lockRight, bool lockBottom)
{
    const int locks = (lockLeft ? EdgeLocks::LockLeft : 0) | (lockTop ? EdgeLocks::LockTop : 0)
                      | (lockRight ? EdgeLocks::LockRight : 0) | (lockBottom ? EdgeLocks::LockBottom : 0);
    DropHighlight::place(CanvDrag, edgeLocks(), QRect(left, top, width, height), locks);
}
