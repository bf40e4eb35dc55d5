// The gallery window's list exchange: the element list saved as an album or
// a path list, copied to the clipboard, and read back from album, catalogue
// and path-list files and from the clipboard, with the question that locates
// a file that moved.
#include "gallery/window/win_galr.h"

#include "gallery/model/gallery_text_files.h"
#include "gallery/model/list_formats.h"
#include "gallery/window/list_box_fimg.h"
#include "shared/file_types.h"
#include "shared/fncts_assert.h"
#include "shared/fncts_beeps.h"
#include "shared/fncts_dialog_box.h"
#include "shared/fncts_file_dialogs.h"
#include "shared/fncts_files.h"
#include "shared/fncts_paths.h"
#include "shared/fncts_sound.h"
#include "shared/fncts_text.h"
#include "shared/fncts_text_pieces.h"
#include "shared/key_state.h"
#include "shared/localisation.h"
#include "shared/resources.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>

#include <cstdlib>

namespace {

using ListFormats::ReadMode;

// The path style that the keys held pick on both list buttons: Shift native,
// Option shell, Control URL, `plain` without them.
qint8 pathKindHeld(qint8 plain)
{
    if (Keyboard::AsyncShiftKey())
        return 1;
    if (Keyboard::AsyncOptionKey())
        return 2;
    if (Keyboard::AsyncControlKey())
        return 3;
    return plain;
}

} // namespace

void WinGalr::bindListExchange()
{
    connect(PushButtSauvAlb, &QPushButton::clicked, this, &WinGalr::PushButtSauvAlb_Pressed);
    connect(PushButtPressPapList, &QPushButton::clicked, this, &WinGalr::PushButtPressPapList_Pressed);
    connect(PushButtAddAlb, &QPushButton::clicked, this, &WinGalr::ActButtAddAlb);
    connect(PushButtAddPressPap, &QPushButton::clicked, this, &WinGalr::PushButtAddPressPap_Pressed);
}

QString WinGalr::FaireListPath(qint8 kind, bool all)
{
    checkErrorList(QStringLiteral("FaireListPath"), false);
    const int n = ListBoxFimg->rowCount();
    if (!all)
        all = ListBoxFimg->selectedItems().isEmpty();
    QString result;
    // Names holding a line break or a tab would break a one-path-per-line
    // list apart: they are left out of it, and said apart from the files gone.
    QStringList unwritable;
    for (int r = 0; r < n; ++r) {
        if (!all && !ListBoxFimg->topLevelItem(r)->isSelected())
            continue;
        const qsizetype k = ListBoxFimg->elementNumber(r) - 1;
        const QString recorded = ListBoxFimg->Cell(r, ::ListBoxFimg::kPathColumn);
        // Looked up afresh, so that the test sees the disk as it is now.
        const FolderItem item = k >= 0 && k < TabEltImg.size() ? Fncts::GetItemMoT_f(TabEltImg[k], false)
                                                               : FolderItem();
        const bool there = Fncts::PasNil_Existe_Alias(item, false)
                           && item.path().compare(recorded, Qt::CaseInsensitive) == 0;
        // The list shows the native path; the file keeps the absolute form.
        const QString line = there ? ListFormats::elementLine(kind, item, Fncts::AbsPath_f(item, true)) : QString();
        if (there && line.isEmpty())
            Fncts::assertMessage("PushButtPressPapList, TpTypPath = " + QString::number(kind));
        else if (!there)
            ThTabErr << ListBoxFimg->Cell(r, 1);
        else if (ListFormats::fitsOneLine(line))
            result += line + '\n';
        else
            unwritable << ListBoxFimg->Cell(r, 1);
    }
    reportLeftOut(Localisation::Txt_ErrFichListe());
    ThTabErr = unwritable;
    reportLeftOut(Localisation::Txt_NomsHorsFormeListe());
    return result;
}

void WinGalr::reportLeftOut(const QString& why)
{
    if (ThTabErr.isEmpty())
        return;
    Fncts::BeepNbT(1);
    Fncts::MyDialogBox(why, RetStgErr(true), Localisation::Btn_Ok(), {}, {}, 0, this, true);
}

void WinGalr::ActButtSauvAlb(qint8 kind)
{
    using namespace Localisation;
    QString text = FaireListPath(kind, true);
    if (text.isEmpty()) {
        Fncts::PlayT(Resources::Whit(), false);
        return;
    }
    text = ListFormats::fileText(kind, text);
    const bool album = kind == ListFormats::kAlbumKind;
    const FileType* type = album ? FileTypes::XnViewAlbum() : FileTypes::QueText();
    const QString extension = type->Extensions;
    const QString suggested = RetNomAlbPrefix(QString(), album ? 1 : 2) + TxtFieldTitreGal->text() + extension;
    const FolderItem chosen =
        Fncts::MyDialogSave(DerFalbSel, Txt_SelectDossSauv(), FileTypes::Filter({type}), suggested, nullptr, true);
    if (chosen.isNil())
        return;
    // The save dialog has asked about replacing a name it was given whole;
    // a name completed here is asked about here.
    const bool confirmed = Fncts::Extension_f(chosen, true).compare(extension, Qt::CaseInsensitive) == 0;
    const FolderItem file = confirmed ? chosen : chosen.parent().child(chosen.name() + extension);
    if (file.exists() && !confirmed) {
        Fncts::BeepNbT(1);
        if (!Fncts::ReplaceConfirmed(Fncts::filledText(Txt_NomExisteRempl(), Fncts::Naff(file.name(), true, true))))
            return;
    }
    // The writer replaces a file atomically; a folder standing at the name
    // is never removed for a list.
    if (file.isFolder()) {
        Fncts::BeepNbT(1);
        Fncts::MyDialogBox(Txt_Rempl_Imposs(), {}, Btn_Ok(), {}, {}, 1, nullptr, true);
        return;
    }
    QString why;
    if (GalleryText::SauvTxt(text, file.parent(), file.name(), NomsDoss, &why)) {
        Fncts::BeepNbT(1);
        Fncts::MyDialogBox(Txt_ErreurEnreg(), why, Btn_Ok(), {}, {}, 0, this, true);
        return;
    }
    Fncts::PlayT(Resources::Bip(), false);
}

void WinGalr::PushButtSauvAlb_Pressed()
{
    const bool absPath = Keyboard::AsyncOptionKey() && Keyboard::AsyncShiftKey();
    ActButtSauvAlb(absPath ? 0 : pathKindHeld(ListFormats::kAlbumKind));
}

void WinGalr::PushButtPressPapList_Pressed()
{
    if (Fncts::KbAsyncShCutKey() && Keyboard::AsyncOptionKey()) {
        ListBoxFimg->setColumnWidths(DefLargeColListFimg);
        return;
    }
    QString text = FaireListPath(pathKindHeld(0), false);
    if (text.isEmpty()) {
        Fncts::PlayT(Resources::Whit(), false);
        return;
    }
    text.chop(1);
    Fncts::PlayT(Resources::Bip(), false);
    Fncts::PressPapTxt(text);
}

bool WinGalr::ContentListFile(const FolderItem& file, const QString& extension)
{
    QString why;
    const QString text = GalleryText::LireTxt(file, &why);
    if (why.isEmpty())
        return ContentText(text, extension);
    ThTabErr.append(QStringLiteral("%1 (%2)").arg(Fncts::NrmStgEnc(file.name()), why));
    return true;
}

bool WinGalr::ContentText(const QString& text, const QString& extension)
{
    using namespace Localisation;
    const std::optional<ReadMode> found = ListFormats::readModeFor(extension);
    if (!found)
        Fncts::assertMessage("ContentText, which TpTyp ?  TpTyp = '" + extension + "'");
    const ReadMode mode = found.value_or(ReadMode::Text);
    // Its sign: questions are still asked; its size: how the line's last
    // attempt ended (1 added or passed over, 2 skipped or list full,
    // 3 refused, 4 no item).
    qint8 state = 1;
    FolderItem start = Fncts::GetItemMoT_f(DerFimgSel, false);
    bool failed = false;
    const QStringList lines = text.split('\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString pathText = ListFormats::pathTextOfLine(lines[n], mode);
        if (pathText.isEmpty())
            continue;
        FolderItem item = ListFormats::itemOfPathText(pathText);
        // A path list's header names no file and holds no dot; once the user
        // has tried to locate a file for the line, it is a line like any other.
        bool mayBeHeader = n == 0 && mode == ReadMode::Text && !pathText.contains('.');
        QString note;
        do {
            state = state < 0 ? -1 : 1;
            if (!item.isNil()) {
                if (AddElt(item, Fncts::Extension_f(item, true), false))
                    state *= 3;
                if (NoElt == -1)
                    state = 2;
            } else if (!mayBeHeader) {
                state *= 4;
            }
            mayBeHeader = false;
            if (state <= 2)
                break;
            Fncts::BeepNbT(1);
            switch (Fncts::MyDialogBox(Txt_FichPlusLocalis() + note, pathText, Btn_Localiser(), Btn_NePasLocaliser(),
                                       Btn_NePlusDemand(), 0, this, true)) {
            case 1: {
                if (state == 3 && !ThTabErr.isEmpty())
                    ThTabErr.removeLast();
                const FolderItem chosen = Fncts::MyDialogLoad(state == 3 ? item : start, Txt_SelectFichier(),
                                                              FileTypes::Filter({FileTypes::ReadablePictures()}), nullptr, true);
                item = chosen;
                if (!chosen.isNil()) {
                    start = Fncts::GetItemMoT_f(chosen, false);
                    note = QStringLiteral("\n \n") + Txt_FichRemplNonValid();
                }
                break;
            }
            case 2: state = 2; break;
            case 3: state = -2; break;
            default: Fncts::assertMessage(QStringLiteral("ContentText, wgich case of MyDialogBox?")); break;
            }
        } while (state >= 3);
        if (std::abs(state) != 1)
            failed = true;
        if (NoElt == -1)
            break;
    }
    return failed;
}

QString WinGalr::listFileTitle(const FolderItem& file, const QString& extension)
{
    return RetNomAlbPrefix(Fncts::Naff(file.name().chopped(extension.size()), true, true), -1);
}

void WinGalr::ActButtAddAlb()
{
    using namespace Localisation;
    checkErrorList(QStringLiteral("ActButtAddAlb"), false);
    const FolderItem file = Fncts::MyDialogLoad(
        DerFalbSel, Txt_SelectFichier(),
        FileTypes::Filter({FileTypes::XnViewAlbum(), FileTypes::XnViewCatalog(), FileTypes::QueText()}), nullptr,
        true);
    if (file.isNil())
        return;
    DerFalbSel = Fncts::GetItemMoT_f(file, false);
    const QString extension = Fncts::Extension_f(file, true);
    const QString listName = file.name().chopped(extension.size());
    const bool emptyList = NoElt == 0;
    const QString title = emptyList ? listFileTitle(file, extension) : QString();
    const qint16 before = NoElt;
    const bool failed = ContentListFile(file, extension);
    if (emptyList && NoElt != 0 && !title.isEmpty())
        nameGallery(title);
    finishAdd(QStringLiteral("ActButtAddAlb"), failed, before, Fncts::filledText(Txt_AlbPasAjoutes(), listName),
             Fncts::filledText(Txt_AlbVide(), listName));
}

void WinGalr::PushButtAddPressPap_Pressed()
{
    using namespace Localisation;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    checkErrorList(QStringLiteral("PushButtAddPressPap.Pressed"), false);
    const qint16 before = NoElt;
    bool failed = false;
    if (data && data->hasText())
        failed = ContentText(GalleryText::lfLineEnds(data->text()), FileTypes::QueText()->Extensions);
    finishAdd(QStringLiteral("PushButtAddPressPap.Pressed"), failed, before, Txt_PressPapPasAjoutes(),
             Txt_PressPapVide());
}
