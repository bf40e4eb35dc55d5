// The gallery window's events: activation, the close box, the keyboard and
// the folder-name field that stays web-safe.
#include "gallery/window/win_galr.h"

#include "appcore/app.h"
#include "gallery/model/gallery_names.h"
#include "shared/fncts_beeps.h"
#include "shared/fncts_sheets.h"
#include "shared/fncts_state.h"
#include "shared/fncts_stop_keys.h"

#include <QKeyEvent>
#include <QLineEdit>

// Passes closing and key presses on to the shared application code, and keeps the gallery's folder
// name valid. A key that stopKeysDown does not take is left to Qt's normal handling.
bool WinGalr::Event_CancelClosing(bool appQuitting)
{
    return App::instance().cancelDocWindowClose(QStringLiteral("WinGalr"), appQuitting);
}

void WinGalr::keyPressEvent(QKeyEvent* event)
{
    if (Event_KeyDown(event->text()))
        event->accept();
    else
        event->ignore();
}

bool WinGalr::Event_KeyDown(const QString& text)
{
    return Fncts::stopKeysDown(text, App::instance().GalEnCours);
}

void WinGalr::TxtFieldDossGal_TextChanged()
{
    // The name is tried in order: the field itself, then the gallery title, then the default name,
    // each reduced to what FolderName allows.
    QString candidate = GalleryNames::FolderName(TxtFieldDossGal->text());
    if (candidate.isEmpty())
        candidate = GalleryNames::FolderName(TxtFieldTitreGal->text());
    if (candidate.isEmpty())
        candidate = GalleryNames::FolderName(GalleryNames::kMyGallery);
    // Case is ignored, so a name that differs only in case stays as typed, without a beep.
    if (candidate.compare(TxtFieldDossGal->text(), Qt::CaseInsensitive) != 0) {
        Fncts::BeepNbT(1);
        TxtFieldDossGal->setText(candidate);
    }
}
