// The element list's buttons: the two adds, and deleting the selected rows,
// the rows whose file is gone (Ctrl+Alt), or the whole list.
#include "gallery/window/win_galr.h"

#include "gallery/model/element_rows.h"
#include "gallery/model/gallery_names.h"
#include "gallery/window/list_box_fimg.h"
#include "shared/fncts_beeps.h"
#include "shared/fncts_dialog_box.h"
#include "shared/fncts_files.h"
#include "shared/fncts_paths.h"
#include "shared/fncts_sound.h"
#include "shared/fncts_text_pieces.h"
#include "shared/key_state.h"
#include "shared/localisation.h"
#include "shared/resources.h"
#include "shared/sound.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>

// Wires the buttons of the element list and carries out its deletions. The minus button and the
// list's delete key share one path, which reads the held modifiers, asks ElementRows which rows
// go, and then brings the tables, the widget and the numbering back in line. TabEltImg, TabNomPurg
// and NoElt describe the same elements, so they change together here. Emptying the whole list also
// resets the gallery name and the sort.
void WinGalr::bindListButtons()
{
    connect(PushButtAddDoss, &QPushButton::clicked, this, &WinGalr::ActButtAddDoss);
    connect(PushButtAddFich, &QPushButton::clicked, this, &WinGalr::ActButtAddFich);
    connect(PushButtDelElt, &QPushButton::clicked, this, &WinGalr::PushButtDelElt_Pressed);
    connect(PushButtDelList, &QPushButton::clicked, this, &WinGalr::PushButtDelList_Pressed);
    // The keys of the list do what the "-" button does, when it may.
    ListBoxFimg->onDeleteKey = [this] {
        if (PushButtDelElt->isEnabled())
            PushButtDelElt_Pressed();
    };
}

void WinGalr::PushButtDelElt_Pressed()
{
    // The modifiers are read when the deletion runs, so holding them also turns the list's delete
    // key into a purge.
    const bool purge = Keyboard::AsyncOptionKey() && Fncts::KbAsyncShCutKey();
    QList<int> numbers;
    for (int row = 0; row < ListBoxFimg->rowCount(); ++row)
        numbers.append(ListBoxFimg->elementNumber(row));
    // A row goes when its file is gone (purge) or when it is selected.
    const auto goes = [&](int row) {
        if (!purge)
            return ListBoxFimg->topLevelItem(row)->isSelected();
        // The number shown in a row is its one-based position in TabEltImg: row number 3 means
        // entry 2. A number outside the table counts as a file that is gone.
        const int index = numbers[row] - 1;
        return index < 0 || index >= TabEltImg.size() || !Fncts::PasNil_Existe_Alias(TabEltImg[index], false);
    };
    const ElementRows::Deletion d = ElementRows::deleteRows(numbers, goes);

    // Both containers shrink during this loop, so it relies on deleteRows giving rows and entries
    // in an order in which each index still fits when its turn comes.
    for (int i = 0; i < d.rows.size(); ++i) {
        const int entry = d.entries[i];
        if (entry >= 0 && entry < TabEltImg.size()) {
            TabEltImg.removeAt(entry);
            TabNomPurg.removeAt(entry);
        }
        // Taking the item out of the widget hands its ownership over, hence the delete.
        delete ListBoxFimg->takeTopLevelItem(d.rows[i]);
    }
    NoElt = qint16(NoElt - d.rows.size());
    // The remaining rows get new numbers because the entries behind them have moved up; a stale
    // number would point at another file.
    for (int row = 0; row < d.numbers.size(); ++row)
        ListBoxFimg->topLevelItem(row)->setText(::ListBoxFimg::kNumberColumn, QString::number(d.numbers[row]));

    if (purge) {
        Fncts::PlayT(d.rows.isEmpty() ? Resources::Bop() : Resources::Whit(), false);
        const QString text = Localisation::Txt_NbLgSuppRest();
        const auto piece = [&](qint16 n) { return Fncts::FracTexte(text, n); };
        Fncts::MyDialogBox(piece(1) + QString::number(d.rows.size()) + piece(2)
                               + QString::number(ListBoxFimg->rowCount()) + piece(3),
                           QString(), Localisation::Btn_Ok(), QString(), QString(), 0, this, true);
        return;
    }
    if (d.rows.isEmpty()) {
        Fncts::BeepNbT(1);
        return;
    }
    Fncts::PlayT(Resources::Whit(), false);
    ListBoxFimg->clearSelection();
    // With an emptied list the last row passed is -1; a negative result selects nothing.
    const int row = ElementRows::rowToSelect(d.follow, ListBoxFimg->rowCount() - 1);
    if (row >= 0) {
        ListBoxFimg->topLevelItem(row)->setSelected(true);
        // NoUpdate moves the current item without touching the selection just made.
        ListBoxFimg->setCurrentItem(ListBoxFimg->topLevelItem(row), 0, QItemSelectionModel::NoUpdate);
    }
}

void WinGalr::PushButtDelList_Pressed()
{
    Sound* zoum = Resources::Zoum();
    Fncts::PlayT(zoum, false);
    nameGallery(Fncts::NrmStgEnc(GalleryNames::kMyGallery));
    TabEltImg.clear();
    TabNomPurg.clear();
    NoElt = 0;
    ListBoxFimg->clear();
    ListBoxFimg->setColumnSortDirection(::ListBoxFimg::kNumberColumn, Qt::AscendingOrder);
    ListBoxFimg->SortingColumn = ::ListBoxFimg::kNumberColumn;
    ListBoxFimg->setHeadingIndex(::ListBoxFimg::kNumberColumn);
    // The sound's own length bounds the wait, also without an audio device.
    while (zoum && zoum->IsPlaying())
        Fncts::Pause(1, false);
}
