/*
 * Carries the gallery window's preferences between its controls and fields and a settings record.
 * storedSettings and loadSettings handle the same nine values, so a value added to one needs its
 * counterpart in the other.
 */
#include "gallery/window/win_galr.h"

#include "gallery/window/list_box_fimg.h"

#include <QCheckBox>
#include <QComboBox>

Prefs::Settings::Gallery WinGalr::storedSettings() const
{
    // The values go in by position, so their order must stay that of the record's fields.
    return {ListBoxFimg->ColumnWidths(), DerTheme,  CheckBoxImgOrg->isChecked(), PopMenuDate->currentIndex(),
            CheckBoxOuvNav->isChecked(), CheckBoxUpdtGal->isChecked(), DossDestGal, DerFimgSel, DerFalbSel};
}

void WinGalr::loadSettings(const Prefs::Settings::Gallery& settings)
{
    // Widths saved for another number of columns are ignored, and the list keeps the ones it has.
    if (settings.columnWidths.split(QLatin1Char(',')).size() == ListBoxFimg->columnCount())
        ListBoxFimg->setColumnWidths(settings.columnWidths);
    DerTheme = settings.theme;
    CheckBoxImgOrg->setChecked(settings.originals);
    // A stored row past the end becomes the last row; with an empty popup the result is -1, no
    // selection.
    PopMenuDate->setCurrentIndex(qMin(settings.dateRow, PopMenuDate->count() - 1));
    CheckBoxOuvNav->setChecked(settings.openBrowser);
    CheckBoxUpdtGal->setChecked(settings.update);
    DossDestGal = settings.destination;
    DerFimgSel = settings.lastImages;
    DerFalbSel = settings.lastAlbum;
}
