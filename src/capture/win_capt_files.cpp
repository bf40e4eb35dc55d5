// The capture viewer's files: opening a picture and saving it.
#include "capture/win_capt.h"

#include "appcore/app.h"
#include "capture/save_target.h"
#include "appcore/settings.h"
#include "platform/regular_file.h"
#include "shared/file_types.h"
#include "shared/fncts_beeps.h"
#include "shared/fncts_dialog_box.h"
#include "shared/fncts_file_dialogs.h"
#include "shared/fncts_files.h"
#include "shared/fncts_message.h"
#include "shared/fncts_paths.h"
#include "shared/fncts_sound.h"
#include "shared/fncts_text.h"
#include "shared/fncts_text_pieces.h"
#include "shared/key_state.h"
#include "shared/localisation.h"
#include "shared/picture_writer.h"
#include "shared/resources.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The save dialog's file type of each format, in the order of PictureFormat.
const FileType* fileTypeOf(Fncts::PictureFormat format)
{
    const FileType* const types[] = {FileTypes::QuePng(), FileTypes::QueJpg(), FileTypes::QueBmp(),
                                     FileTypes::QueTiff(), FileTypes::QueGif()};
    // The enum value is the index, so a format added to PictureFormat needs its entry at the same
    // position here.
    return types[static_cast<int>(format)];
}

// Beep and the one-button "cannot replace" message.
void replaceImpossible()
{
    Fncts::BeepNbT(1);
    Fncts::MyDialogBox(Localisation::Txt_Rempl_Imposs(), QString(), Localisation::Btn_Ok(), QString(), QString(), 1,
                       nullptr, true);
}

// Beep and the message of a save that failed: the file, wrapped, and the
// system's reason.
void saveFailed(const FolderItem& file, const QString& reason)
{
    Fncts::BeepNbT(1);
    Fncts::MyDialogBox(Localisation::Txt_ImgNonEnreg(), Fncts::wrappablePath(file.path()) + u'\n' + reason,
                       Localisation::Btn_Ok(), QString(), QString(), 3, nullptr, true);
}

// Beep and a one-button message about `name`.
void tellAbout(const QString& text, const QString& name)
{
    Fncts::BeepNbT(1);
    Fncts::MyDialogBox(Fncts::filledText(text, Fncts::Naff(name, true, true)), QString(), Localisation::Btn_Ok(),
                       QString(), QString(), 1, nullptr, true);
}

// A folder, FIFO, device or socket at the target is the user's, not an old
// picture: it is named as what it is and never offered for replacing.
bool notAFile(const FolderItem& target)
{
    // True for a regular file and for nothing at all, so just the other kinds go on to the
    // message.
    if (Platform::regularOrAbsent(target.path()))
        return false;
    tellAbout(target.isFolder() ? Localisation::Txt_DossSurCible() : Localisation::Txt_PasFichSurCible(), target.name());
    return true;
}

// The user's leave to replace the file that stands at `target`.
bool replaceAllowed(const FolderItem& target)
{
    using namespace Localisation;
    Fncts::BeepNbT(1);
    // The localised question comes in two pieces, and the file's name goes between them.
    const QString message = Fncts::FracTexte(Txt_NomExisteRempl(), 1) + Fncts::Naff(target.name(), true, true)
                            + Fncts::FracTexte(Txt_NomExisteRempl(), 2);
    return Fncts::ReplaceConfirmed(message);
}

} // namespace

void WinCapt::connectFiles()
{
    connect(PushButtSaveFich, &QPushButton::clicked, this, &WinCapt::PushButtSaveFich_Pressed);
}

void WinCapt::PushButtSaveFich_Pressed()
{
    // Shift or Control held at the click asks for the target in a dialog; a plain click saves into
    // the capture folder.
    ActSauvF(Keyboard::AsyncShiftKey() || Keyboard::AsyncControlKey());
}

// A nil `given` asks for the file in a dialog. The question about an unsaved picture comes first,
// so a refusal or a cancelled dialog leaves the current picture, its name and the unsaved flag as
// they were.
void WinCapt::ActOuvrF(const FolderItem& given)
{
    using namespace Localisation;
    if (DrapSauverImg) {
        Fncts::BeepNbT(1);
        if (!Fncts::ReplaceConfirmed(Txt_ImgNonSauv()))
            return;
    }
    FolderItem file = given;
    if (file.isNil()) {
        file = Fncts::MyDialogLoad(App::instance().DossImg, Txt_SelectFichImg(), FileTypes::Filter({FileTypes::ReadablePictures()}),
                                   nullptr, true);
        if (file.isNil())
            return;
    }
    const QString name = SaveTarget::nameOfOpened(file);
    TxtFieldNomSauv->setText(name);
    // Kept as the name ActSauvF falls back on when the field is empty.
    MemDefNomSauv = name;
    // DebutCapt doesn't touch this flag, so it is cleared here.
    DrapSauverImg = false;
    DebutCapt(file, false, false);
}

void WinCapt::ActSauvF(bool chooseTarget)
{
    // While this is true, the name field's handler records changes without refusing them. Each
    // early return below must set it back to false; on the full path FaireImgDest does so.
    AffEnCours = true;
    if (ImgDest.isNull()) {
        Fncts::BeepNbT(1);
        AffEnCours = false;
        return;
    }
    const QString row = PopMenuTypImg->currentText();
    const std::optional<Fncts::PictureFormat> named = Fncts::pictureFormatNamed(row);
    if (!named) {
        Fncts::BeepNbT(1);
        Fncts::MessageBox(QStringLiteral("Error ! Please contact the authors.\nActSauvF, UnSupported Format : ") + row);
        AffEnCours = false;
        return;
    }
    Fncts::PictureFormat format = *named;
    const QString extension = Fncts::pictureExtension(format);
    App& app = App::instance();

    SaveTarget::Chosen target;
    if (!chooseTarget) {
        app.VrifDossImg(true);
        if (app.DossImg.isNil()) {
            AffEnCours = false;
            return;
        }
        // An empty field takes the last opened picture's name, or "Capt" when there is none, and
        // shows it before the path is made.
        if (TxtFieldNomSauv->text().isEmpty()) {
            if (MemDefNomSauv.isEmpty())
                MemDefNomSauv = QStringLiteral("Capt");
            TxtFieldNomSauv->setText(MemDefNomSauv);
        }
        target.file = SaveTarget::inCaptureFolder(app.DossImg, TxtFieldNomSauv->text(), extension);
    } else {
        const FolderItem chosen = Fncts::MyDialogSave(app.DossImg, Localisation::Txt_SelectDossSauv(),
                                                      FileTypes::Filter({fileTypeOf(format)}),
                                                      TxtFieldNomSauv->text() + extension, nullptr, true);
        if (chosen.isNil()) {
            AffEnCours = false;
            return;
        }
        target = SaveTarget::fromDialog(chosen, format);
        if (target.refused) {
            tellAbout(Localisation::Txt_NomSauvRefuse(), chosen.name());
            AffEnCours = false;
            return;
        }
        // A typed extension chose the format; the popup shows it from now on.
        format = target.format;
        // The enum value serves as the row number, so the popup's rows must stand in PictureFormat
        // order.
        PopMenuTypImg->setCurrentIndex(int(format));
    }

    // Read before the write, because afterwards a new file would look like an old one; the choice
    // of failure message needs it too.
    const bool existed = target.file.exists();
    // The order matters: a folder or device is turned away before any question about replacing,
    // and a target the dialog has already confirmed isn't asked about twice.
    if (existed && (notAFile(target.file) || (!target.confirmed && !replaceAllowed(target.file)))) {
        AffEnCours = false;
        return;
    }

    // Builds the output without the display zoom, so that ImgDest holds real pixels. For the view,
    // a 1000 x 800 picture shown at 2000 x 1600 is merely drawn from the working picture, with no
    // pixels of that size to save.
    FaireImgDest(false, false);
    const Fncts::ReplaceResult written = Fncts::savePicture(ImgDest.pixels(), format, target.file.path());
    // Success alone clears the unsaved flag, so after a failure ActOuvrF still asks before
    // dropping the picture.
    if (written.ok()) {
        DrapSauverImg = false;
        Fncts::PlayT(Resources::Msg(), false);
    } else if (existed && written.fault != Fncts::ReplaceFault::WriteFailed) {
        replaceImpossible();
    } else {
        saveFailed(target.file, written.reason);
    }
    // The build for saving has switched this off, and FaireImgDest reports an error if it is false
    // on entry.
    AffEnCours = true;
    // Restores the zoomed view after success and failure alike, without recentring it.
    FaireImgDest(true, false);
    if (Prefs::options().revealAfterSave && target.file.exists())
        Fncts::RevealEltFinder(target.file);
}
