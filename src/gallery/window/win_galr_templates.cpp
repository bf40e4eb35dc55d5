// The gallery window's template popup: its rows, and its handler with the
// four commands (show in the file manager, copy, delete, refresh) that end
// with a template loaded or the current one selected again.
#include "gallery/window/win_galr.h"

#include "gallery/templates/template_folders.h"
#include "shared/fncts_beeps.h"
#include "shared/fncts_dialog_box.h"
#include "shared/fncts_files.h"
#include "shared/fncts_message.h"
#include "shared/fncts_paths.h"
#include "shared/fncts_sound.h"
#include "shared/fncts_state.h"
#include "shared/fncts_text_pieces.h"
#include "shared/localisation.h"
#include "shared/log.h"
#include "shared/resources.h"

#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QUrl>

namespace {

// loadTemplate tests `row < 3` for the same boundary, so the two must change together.
constexpr int kBuiltInRows = 3;
// The separator and the four commands close the popup.
constexpr int kClosingRows = 5;

bool sameText(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// `text` with `name` at its placeholder marker.
QString withName(const QString& text, const QString& name)
{
    return Fncts::FracTexte(text, 1) + name + Fncts::FracTexte(text, 2);
}

void openInFileManager(const FolderItem& folder)
{
    Fncts::OpenUrl(QUrl::fromLocalFile(folder.path()));
}

// Rows of the template popup are commands too: the wheel, an arrow key or
// a typed letter (which jumps to a row) on the closed popup would run them
// in passing. The wheel and letters are ignored, and the keys that step
// through the rows open the list instead, where a row is chosen on purpose.
class ChoiceOnlyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    // Returning true swallows the event; returning false lets the popup handle it as usual, as
    // happens with Tab.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The cast holds because bindTemplatePopup installs this filter on a QComboBox and nowhere
        // else.
        auto* popup = static_cast<QComboBox*>(watched);
        if (event->type() == QEvent::Wheel)
            return true;
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!key->text().isEmpty() && key->text().at(0).isLetterOrNumber())
            return true;
        switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            popup->showPopup();
            return true;
        default:
            return false;
        }
    }
};

} // namespace

void WinGalr::bindTemplatePopup()
{
    // A change of row, the program's own ones included, runs the handler at once.
    connect(PopMenuTheme, &QComboBox::currentIndexChanged, this, &WinGalr::PopMenuTheme_SelectionChanged);
    // The popup is the filter's parent, so it deletes the filter along with itself.
    PopMenuTheme->installEventFilter(new ChoiceOnlyFilter(PopMenuTheme));
}

// Rebuilds the popup as built-in rows, user templates, a separator and four commands, and returns
// the row of `name`, or 0 when it is not found. With two user templates the built-ins are rows 0
// to 2, the users 3 and 4, the separator 5 and the commands 6 to 9. No row is left selected, so
// the caller must select one.
qint16 WinGalr::CreerPopMtheme(const QString& name)
{
    using namespace Localisation;
    // This only reports the wrong state; the rebuild goes on regardless.
    if (Fncts::AinitProg)
        Fncts::MessageBox(QStringLiteral("Error ! Please contact the authors.\nCreerPopMtheme, AinitProg should be False"));
    // Rows come and go below: the handler has nothing to do with them.
    const QSignalBlocker quiet(PopMenuTheme);
    // The built-in names exist only as the popup's first three rows, so they are read before
    // clear() and those rows must be there before the first call.
    QStringList builtIns;
    qint16 row = 0;
    for (int i = 0; i < kBuiltInRows; ++i) {
        builtIns << PopMenuTheme->itemText(i);
        if (row == 0 && sameText(name, builtIns.last()))
            row = qint16(i);
    }
    PopMenuTheme->clear();
    PopMenuTheme->addItems(builtIns);
    for (const QString& user : TemplateFolders::userTemplateNames(DossModGal, name)) {
        PopMenuTheme->addItem(user);
        // A user template of the same name takes precedence over a built-in match found above.
        if (sameText(user, name))
            row = qint16(PopMenuTheme->count() - 1);
    }
    PopMenuTheme->insertSeparator(PopMenuTheme->count());
    PopMenuTheme->addItems({Btn_OuvDsFind(), Btn_CopiModelGal(), Btn_SuppModelGal(), Btn_Refresh()});
    PopMenuTheme->setCurrentIndex(-1);
    return row;
}

// Commands are recognised by their distance from the end, since the number of user templates
// varies. Each branch yields a row to load, kReselect to return to the current template, or
// kNothingToLoad. A command that changes the popup's rows must hold AinitProg false meanwhile, or
// its own selection would start this handler again.
void WinGalr::PopMenuTheme_SelectionChanged()
{
    if (!Fncts::AinitProg)
        return;
    const qint16 row = qint16(PopMenuTheme->currentIndex());
    const auto last = [this] { return qint16(PopMenuTheme->count() - 1); };
    // The short circuit keeps deleteTemplate from running on any other row. With 10 rows, row 8
    // deletes and row 9 refreshes; a true result from the delete leads into the same refresh.
    const bool refresh = row == last() - 1 && deleteTemplate();
    qint16 target;
    if (refresh || row == last()) {
        // The caption is checked only when the refresh row itself was chosen; after a delete the
        // popup still shows the delete command.
        target = refreshTemplates(!refresh);
    } else if (row == last() - 1) {
        target = kReselect; // a delete refused or cancelled
    } else if (row == last() - 2) {
        target = copyTemplate();
    } else if (row == last() - 3) {
        target = openTemplateFolder();
    } else {
        // A row of -1 leaves DerTheme alone, and checkRowToLoad then reports it and turns it into
        // 0.
        if (row >= 0)
            DerTheme = PopMenuTheme->itemText(row);
        target = row;
    }
    if (target == kReselect)
        target = reselectTemplate();
    if (target != kNothingToLoad)
        loadTemplate(checkRowToLoad(target));
}

// Checks that the command found by position is the one whose caption is shown, which catches a
// change in the order of the rows. It reports a mismatch but does not stop the command.
void WinGalr::verifyCommandRow(const QString& command) const
{
    const QString shown = PopMenuTheme->currentText();
    if (!sameText(shown, command))
        Fncts::MessageBox(QStringLiteral("Please contact the authors.\nPopupJeux.Change\n") + shown
                          + QStringLiteral(" ≠ ") + command);
}

// Returns true when the list has to be rebuilt, which includes a folder already gone and a removal
// that failed. False means that the template was refused or not confirmed, and the caller then
// selects it again.
bool WinGalr::deleteTemplate()
{
    using namespace Localisation;
    verifyCommandRow(Btn_SuppModelGal());
    Fncts::BeepNbT(1);
    const auto sheet = [this](const QString& message, const QString& action, const QString& cancel = {}) {
        return Fncts::MyDialogBox(message, QString(), action, cancel, QString(), 0, this, true);
    };
    // Names beginning with a colon are refused here, and openTemplateFolder has no folder to show
    // for them either.
    if (DerTheme.startsWith(u':')) {
        sheet(Txt_ErrOuvGal_B(), Btn_Ok());
        return false;
    }
    // Any answer other than 1 leaves the template in place.
    if (sheet(withName(Txt_SurEffModGal(), DerTheme), Btn_SuppModelGal(), Btn_Annuler()) != 1)
        return false;
    // The folder is found through the same Naff conversion that copyTemplate uses to create it;
    // the arguments must stay alike in both, and in openTemplateFolder.
    const QString folderName = Fncts::Naff(DerTheme, false, true);
    // Nothing is left to delete, but the popup still lists the name, so true is returned to have
    // the row dropped.
    if (!DossModGal.isFolder() || !DossModGal.child(folderName).exists()) {
        Fncts::BeepNbT(1);
        return true;
    }
    // Only a real folder of the templates folder goes; a link is never
    // followed to what it leads to.
    if (TemplateFolders::isRemovable(DossModGal, folderName)
        && !Fncts::RemoveFileOrFolder(DossModGal.child(folderName), false)) {
        // A false result from RemoveFileOrFolder is the success case.
        Fncts::PlayT(Resources::Whit(), true);
    } else {
        Fncts::BeepNbT(1);
        sheet(withName(Txt_ErrSuppGal(), DerTheme), Btn_Ok());
    }
    return true;
}

// Rebuilds the popup and returns the row to load, which is 0 when the current template has
// disappeared.
qint16 WinGalr::refreshTemplates(bool verify)
{
    if (verify)
        verifyCommandRow(Localisation::Btn_Refresh());
    // The flag must stay false through setCurrentIndex as well: the signal blocker in
    // CreerPopMtheme has ended by then, and the handler would load the template a second time.
    Fncts::AinitProg = false;
    const qint16 row = CreerPopMtheme(DerTheme);
    PopMenuTheme->setCurrentIndex(row);
    Fncts::AinitProg = true;
    // This comparison is case-sensitive, so DerTheme takes on the popup's spelling, or the name of
    // row 0 when its own was not found.
    if (PopMenuTheme->itemText(row) != DerTheme)
        DerTheme = PopMenuTheme->itemText(row);
    return row;
}

// Makes the copy from the template held in memory and the current controls, not from the source's
// files. Success returns the new row, which the handler then loads; any failure returns kReselect.
qint16 WinGalr::copyTemplate()
{
    using namespace Localisation;
    verifyCommandRow(Btn_CopiModelGal());
    // mkdir creates one level only, so the parent folder has to exist already.
    if (!DossModGal.isNil() && !DossModGal.exists())
        QDir().mkdir(DossModGal.path());
    // Both stay empty when there is no templates folder or no free name, and the nil test below
    // then leads to the failure branch.
    QString name;
    FolderItem folder;
    if (DossModGal.isFolder()) {
        name = TemplateFolders::freeCopyName(DossModGal, TemplateFolders::copyBaseName(DerTheme));
        if (!name.isEmpty()) {
            folder = DossModGal.child(Fncts::Naff(name, false, true));
            QDir().mkdir(folder.path());
        }
    }
    if (!folder.isNil() && folder.isFolder() && !SauvModeleGal(folder)) {
        openInFileManager(folder);
        show();
        Fncts::AinitProg = false;
        // The name must change before the rebuild, which looks up its row, and before the handler
        // loads the copy by that name.
        DerTheme = name;
        const qint16 row = CreerPopMtheme(DerTheme);
        PopMenuTheme->setCurrentIndex(row);
        Fncts::AinitProg = true;
        return row;
    }
    qCWarning(Log::files).noquote() << "template copy failed:" << DerTheme << "into"
                                    << (folder.isNil() ? DossModGal.path() : folder.path());
    Fncts::BeepNbT(1);
    Fncts::MyDialogBox(withName(Txt_ErrCopiGal(), DerTheme), QString(), Btn_Ok(), QString(), QString(), 0, this, true);
    if (DossModGal.isFolder())
        openInFileManager(DossModGal);
    return kReselect;
}

// The result is kReselect whether or not a folder was opened, because the popup must leave the
// command row and return to the template still loaded.
qint16 WinGalr::openTemplateFolder()
{
    using namespace Localisation;
    verifyCommandRow(Btn_OuvDsFind());
    const FolderItem folder = DossModGal.child(Fncts::Naff(DerTheme, false, true));
    QString problem;
    if (DerTheme.startsWith(u':'))
        problem = withName(Txt_ErrOuvGal_A(), DerTheme) + u' ' + Txt_ErrOuvGal_B();
    else if (DossModGal.isFolder() && folder.exists())
        openInFileManager(folder);
    else
        problem = withName(Txt_ErrOuvGal_A(), DerTheme);
    if (!problem.isEmpty()) {
        Fncts::BeepNbT(1);
        Fncts::MyDialogBox(problem, QString(), Btn_Ok(), QString(), QString(), 0, this, true);
    }
    return kReselect;
}

// Moves the popup back to DerTheme without loading anything, since the template's fields have not
// changed. AinitProg is false meanwhile so that the move does not count as a choice.
qint16 WinGalr::reselectTemplate()
{
    Fncts::AinitProg = false;
    // MatchFixedString without MatchCaseSensitive ignores case, in line with sameText.
    const int found = PopMenuTheme->findText(DerTheme, Qt::MatchFixedString);
    if (found >= 0)
        PopMenuTheme->setCurrentIndex(found);
    const int selected = PopMenuTheme->currentIndex();
    if (found < 0 || selected > PopMenuTheme->count() - kClosingRows) {
        Fncts::MessageBox(QStringLiteral("Error ! Please contact the authors.\nPopMenuTheme.SelectionChanged, "
                                         "DerTheme -> PopMenuTheme.SelectedRowIndex = ")
                          + QString::number(selected));
        PopMenuTheme->setCurrentIndex(0);
        DerTheme = PopMenuTheme->itemText(0);
    }
    Fncts::AinitProg = true;
    return kNothingToLoad;
}

// The last check before loadTemplate. A negative row or a command row is reported and replaced by
// 0: with 10 rows, that covers 6 to 9.
qint16 WinGalr::checkRowToLoad(qint16 row) const
{
    if (row < 0 || row > PopMenuTheme->count() - kClosingRows) {
        Fncts::MessageBox(QStringLiteral("Error ! Please contact the authors.\nPopMenuTheme.SelectionChanged, "
                                         "TpInd shouldn't be = ")
                          + QString::number(row));
        return 0;
    }
    const QString text = PopMenuTheme->itemText(row);
    // A name that differs from DerTheme is reported, but the row is still returned and loaded.
    if (!sameText(text, DerTheme))
        Fncts::MessageBox(QStringLiteral("Error ! Please contact the authors.\nPopMenuTheme.SelectionChanged, They "
                                         "should be equals\n'%1'\n'%2'")
                              .arg(DerTheme, text));
    return row;
}
