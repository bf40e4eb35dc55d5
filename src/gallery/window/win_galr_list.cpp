// The gallery window's element list: what a click on a row does.
#include "gallery/window/win_galr.h"

#include "gallery/window/list_box_fimg.h"
#include "shared/fncts_beeps.h"
#include "shared/fncts_files.h"
#include "shared/fncts_state.h"

#include <QGuiApplication>

void WinGalr::ListBoxFimg_CellPressed(int row)
{
    if (!Fncts::DrapMenu || !QGuiApplication::queryKeyboardModifiers().testFlag(Qt::AltModifier))
        return;
    const qsizetype k = ListBoxFimg->elementNumber(row);
    const QString pathText = ListBoxFimg->Cell(row, ::ListBoxFimg::kPathColumn);
    const auto same = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; };
    // The row is sound when its file is still where it was and its path text
    // leads back to that same file.
    FolderItem item;
    bool sound = false;
    if (k >= 1 && k <= TabEltImg.size()) {
        item = Fncts::GetItemMoT_f(TabEltImg[k - 1], false);
        if (Fncts::PasNil_Existe_Alias(item, false))
            sound = same(item.path(), pathText) && Fncts::PasNil_Existe_Alias(FolderItem(pathText), false);
    }
    if (sound)
        Fncts::RevealEltFinder(item);
    else
        Fncts::BeepNbT(1);
}
