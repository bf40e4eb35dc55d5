// One picture file dropped onto the view opens as if chosen, with the drop
// highlight over the view while an acceptable file hovers.
#include "capture/win_capt.h"

#include "shared/file_types.h"
#include "shared/fncts_beeps.h"
#include "shared/fncts_dialog_box.h"
#include "shared/fncts_files.h"
#include "shared/fncts_state.h"
#include "shared/localisation.h"
#include "shared/log.h"
#include "shared/widgets/canvas.h"
#include "shared/widgets/drop_highlight.h"
#include "shared/widgets/edge_locks.h"

namespace {

const QStringList& imageExtensions()
{
    static const QStringList list = FileTypes::extensionList({FileTypes::ReadablePictures()});
    return list;
}

// The drop test of one item: never a folder, an alias as `aliasAnswer` says,
// else a picture's extension.
bool acceptable(const FolderItem& item, bool aliasAnswer)
{
    return Fncts::RetAcceptFilDrop(Fncts::IsDoss_f(item), item.isAlias(), Fncts::Extension_f(item, true), false,
                                   aliasAnswer, imageExtensions());
}

} // namespace

void WinCapt::connectDrop()
{
    CanvImg->onDragEnter = [this](const QList<FolderItem>& items) { return CanvImg_DragEnter(items); };
    CanvImg->onDragExit = [this] { CanvImg_DragExit(); };
    CanvImg->onDrop = [this](const QList<FolderItem>& items) { CanvImg_DropObject(items); };
    DropHighlight::install(CanvDrag);
}

bool WinCapt::CanvImg_DragEnter(const QList<FolderItem>& items)
{
    if (!Fncts::DrapMenu || items.size() != 1)
        return false;
    const FolderItem& item = items.first();
    // An alias is taken whatever it leads to: the drop looks behind it.
    if (item.isNil() || !item.exists() || !acceptable(item, true))
        return false;
    DropHighlight::place(CanvDrag, edgeLocks(), CanvImg->geometry(), edgeLocks()->locksOf(CanvImg));
    return true;
}

void WinCapt::CanvImg_DragExit() { DropHighlight::place(CanvDrag, edgeLocks(), QRect(0, 0, -1, -1), 0); }

void WinCapt::CanvImg_DropObject(const QList<FolderItem>& items)
{
    CanvImg_DragExit();
    if (!Fncts::DrapMenu) {
        Fncts::BeepNbT(1);
        return;
    }
    FolderItem file = items.size() == 1 ? items.first() : FolderItem();
    if (!file.isNil() && file.exists() && file.isAlias())
        file = Fncts::GetItemMoT_f(file, true);
    if (!file.isNil() && file.exists() && acceptable(file, false)) {
        ActOuvrF(file);
        return;
    }
    qCInfo(Log::input).noquote() << "drop refused by the viewer: not exactly one picture file"
                                 << (file.isNil() ? QString() : file.path());
    Fncts::BeepNbT(1);
    Fncts::MyDialogBox(Localisation::Txt_DropQueFichImg(), QString(), Localisation::Btn_Ok(), QString(), QString(), 0,
                       nullptr, true);
}
